/*
 * Switches its object on or off from the caller's unlocked flag and the injected rainbow
 * controller.
 */
#include "game/map/LevelPointRainbowView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "game/core/RainbowController.h"

namespace game {

void LevelPointRainbowView::Describe(engine::TypeBuilder<LevelPointRainbowView>&) {}

void LevelPointRainbowView::Inject(engine::Injector& in) { in.Get(rainbowController_); }

void LevelPointRainbowView::ToggleView(bool isUnlocked, int levelIndex) {
  // The controller is asked only for unlocked points, because && stops at false.
  GetGameObject()->SetActive(isUnlocked && rainbowController_->CanDropRainbow(levelIndex));
}

}  // namespace game
