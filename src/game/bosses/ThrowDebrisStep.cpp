/*
 * Runs the throw as one coroutine started on activation, whose last act is to set the flag
 * IsFinished() returns.
 */
#include "game/bosses/ThrowDebrisStep.h"

#include "engine/assets/Reflection.h"
#include "engine/tasks/FrameAsync.h"
#include "game/bosses/DebrisController.h"
#include "game/bosses/DrillLeftArmController.h"

namespace game {

void ThrowDebrisStep::Describe(engine::TypeBuilder<ThrowDebrisStep>& t) {
  t.Field("debrisController", &ThrowDebrisStep::debrisController).Field("leftArm", &ThrowDebrisStep::leftArm);
}

void ThrowDebrisStep::ActivateStep() {
  // Cleared before the routine starts, so a step activated again does not still report its earlier
  // finish.
  isFinished = false;
  StartRoutine(ThrowAsync());
}

engine::Task ThrowDebrisStep::ThrowAsync() {
  // A missing reference skips only its own action; the delay still runs and the step still
  // finishes.
  if (DebrisController* c = debrisController.Get()) c->PrepareDebris();
  if (DrillLeftArmController* arm = leftArm.Get()) arm->ThrowDebris();
  co_await engine::FrameAsync::DelayAsync(kThrowTime);
  isFinished = true;
}

}  // namespace game
