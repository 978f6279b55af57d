/*
 * Starts the eyes' firing and leaves the switch-off to a routine, so the runner can go on while
 * the beams are live. The two times are independent: currentDuration ends the step, while duration
 * only sets the routine's wait.
 */
#include "game/bosses/BossEyesLaserActivationStep.h"

#include "engine/assets/Reflection.h"
#include "engine/tasks/FrameAsync.h"
#include "game/bosses/BossEye.h"

namespace game {

void BossEyesLaserActivationStep::Describe(engine::TypeBuilder<BossEyesLaserActivationStep>& t) {
  t.Field("bossEyes", &BossEyesLaserActivationStep::bossEyes)
      .Field("duration", &BossEyesLaserActivationStep::duration, 0.0f, 10.0f)
      .Field("releaseDuration", &BossEyesLaserActivationStep::releaseDuration, 0.0f, 5.0f);
}

void BossEyesLaserActivationStep::ActivateStep() {
  // The cycle comes back to this same object, which still holds the time of its last run.
  currentDuration = 0;
  for (const auto& ref : bossEyes)
    if (BossEye* eye = ref.Get()) eye->ActivateLaser();
  StartRoutine(SwitchOffAsync());
}

engine::Task BossEyesLaserActivationStep::SwitchOffAsync() {
  co_await engine::FrameAsync::DelayAsync(duration);
  for (const auto& ref : bossEyes) {
    BossEye* eye = ref.Get();
    if (eye == nullptr) break;
    eye->DeactivateLaser();
  }
}

}  // namespace game
