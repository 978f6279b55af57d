/*
 * Passes activation and frame time on to its movers, which keep their own progress.
 */
#include "game/bosses/BossEyesMovementStep.h"

#include "engine/assets/Reflection.h"

namespace game {

void BossEyesMovementStep::Describe(engine::TypeBuilder<BossEyesMovementStep>& t) {
  t.Field("bossEyesMovers", &BossEyesMovementStep::bossEyesMovers);
}

void BossEyesMovementStep::ActivateStep() {
  // Taken by reference, because Init writes the start positions into the stored mover itself.
  for (BossEyesMover& mover : bossEyesMovers) mover.Init();
}

void BossEyesMovementStep::CustomUpdate() {
  const float dt = DeltaTime();
  for (BossEyesMover& mover : bossEyesMovers) mover.CustomUpdate(dt);
}

}  // namespace game
