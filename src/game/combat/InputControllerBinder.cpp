/*
 * Picks which of two input controllers the container gets; one call binds exactly one of them.
 */
#include "game/combat/InputControllerBinder.h"

#include "engine/di/DiContainer.h"
#include "engine/platform/Application.h"
#include "game/combat/DesktopInputController.h"
#include "game/combat/MobileInputController.h"

namespace game {

// On Android the flag makes no difference; on other platforms it alone decides.
bool InputControllerBinder::UsesTouch(engine::RuntimePlatform platform, bool touchChosen) {
  return platform == engine::RuntimePlatform::Android || touchChosen;
}

void InputControllerBinder::Bind(engine::DiContainer& container, engine::RuntimePlatform platform, bool touchChosen) {
  if (UsesTouch(platform, touchChosen)) {
    container.BindInterfacesTo<MobileInputController>().AsSingle();
  } else {
    container.BindInterfacesTo<DesktopInputController>().AsSingle();
  }
}

}  // namespace game
