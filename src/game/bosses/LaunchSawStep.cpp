/*
 * Plays the saw attack as three coroutines, so each arm keeps its own delays and the step's length
 * depends on neither. ActivateStep starts MainAsync, which launches both arm routines and then
 * times the step. MainAsync sets the flag that the runner polls.
 */
#include "game/bosses/LaunchSawStep.h"

#include "engine/assets/Reflection.h"
#include "engine/tasks/FrameAsync.h"
#include "game/bosses/DrillLeftArmController.h"
#include "game/bosses/DrillRightArmController.h"

namespace game {

void LaunchSawStep::Describe(engine::TypeBuilder<LaunchSawStep>& t) {
  t.Field("rightArmDelay", &LaunchSawStep::rightArmDelay)
      .Field("leftArmDelay", &LaunchSawStep::leftArmDelay)
      .Field("attractingDuration", &LaunchSawStep::attractingDuration)
      .Field("timeToFinish", &LaunchSawStep::timeToFinish)
      .Field("rightArm", &LaunchSawStep::rightArm)
      .Field("leftArm", &LaunchSawStep::leftArm);
}

void LaunchSawStep::ActivateStep() {
  isFinished = false;
  StartRoutine(MainAsync());
}

engine::Task LaunchSawStep::MainAsync() {
  // Started, not awaited: awaiting would run the arms one after the other and add their delays to
  // the step.
  StartRoutine(RightArmAsync());
  StartRoutine(LeftArmAsync());
  co_await engine::FrameAsync::DelayAsync(timeToFinish);
  isFinished = true;
}

engine::Task LaunchSawStep::RightArmAsync() {
  co_await engine::FrameAsync::DelayAsync(rightArmDelay);
  if (DrillRightArmController* arm = rightArm.Get()) arm->PlayLaunchSaw();
}

engine::Task LaunchSawStep::LeftArmAsync() {
  co_await engine::FrameAsync::DelayAsync(leftArmDelay);
  if (DrillLeftArmController* arm = leftArm.Get()) arm->ActivateMagnetArm();
  // With leftArmDelay 0.5 and the other defaults, the magnet goes in at 0.5 s and out at 1.5 s,
  // after the step finished at 1 s.
  co_await engine::FrameAsync::DelayAsync(attractingDuration);
  if (DrillLeftArmController* arm = leftArm.Get()) arm->DeactivateMagnetArm();
}

}  // namespace game
