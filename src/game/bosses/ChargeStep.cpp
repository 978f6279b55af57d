/*
 * Runs the charge as a coroutine while the step runner polls a flag that ActivateStep clears and
 * the coroutine sets at its end.
 */
#include "game/bosses/ChargeStep.h"

#include "engine/assets/Reflection.h"
#include "engine/tasks/FrameAsync.h"
#include "game/bosses/DrillCharger.h"
#include "game/bosses/DrillLeftArmController.h"
#include "game/bosses/DrillRightArmController.h"

namespace game {

void ChargeStep::Describe(engine::TypeBuilder<ChargeStep>& t) {
  t.Field("rightArm", &ChargeStep::rightArm)
      .Field("leftArm", &ChargeStep::leftArm)
      .Field("charger", &ChargeStep::charger);
}

void ChargeStep::ActivateStep() {
  // Still true from the previous cycle; left so, the step would count as finished on its first
  // check.
  isFinished = false;
  StartRoutine(ChargeAsync());
}

engine::Task ChargeStep::ChargeAsync() {
  if (DrillRightArmController* arm = rightArm.Get()) arm->Compress();
  if (DrillLeftArmController* arm = leftArm.Get()) arm->Compress();
  if (DrillCharger* c = charger.Get()) c->Charge();
  co_await engine::FrameAsync::DelayAsync(kCompressTime);
  if (DrillRightArmController* arm = rightArm.Get()) arm->Decompress();
  if (DrillLeftArmController* arm = leftArm.Get()) arm->Decompress();
  co_await engine::FrameAsync::DelayAsync(kReleaseTime);
  // Set by time alone, even when an arm or the charger is missing.
  isFinished = true;
}

}  // namespace game
