/*
 * Supplies the collection step that PowerUp runs once: it records the pickup, then plays an
 * animation state.
 */
#include "game/combat/RainbowPickup.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "game/economy/LevelWonController.h"

namespace game {

void RainbowPickup::Describe(engine::TypeBuilder<RainbowPickup>& t) {
  t.Field("animator", &RainbowPickup::animator);
}

void RainbowPickup::Inject(engine::Injector& in) { in.TryGet(levelWonController); }

void RainbowPickup::Collect() {
  // Both targets are optional, so a missing controller still leaves the animation to play.
  if (levelWonController) levelWonController->SetWasRainbowCollected(true);
  if (engine::Animator* a = animator.Get()) a->Play(kPopAndHideState);
}

}  // namespace game
