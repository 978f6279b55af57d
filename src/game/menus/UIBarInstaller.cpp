/*
 * Publishes the bar controller already placed in the scene to the container, so that injected
 * users share that instance instead of a newly built one.
 */
#include "game/menus/UIBarInstaller.h"

#include "engine/assets/Reflection.h"
#include "engine/di/DiContainer.h"
#include "game/menus/UIBarController.h"

namespace game {

void UIBarInstaller::Describe(engine::TypeBuilder<UIBarInstaller>& t) {
  t.Field("uiBarController", &UIBarInstaller::uiBarController);
}

void UIBarInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<UIBarController>().FromInstance(uiBarController.Get());
}

}  // namespace game
