/*
 * Plays the fly-out as one coroutine in which events and movers start at fixed points and timed
 * waits separate them. Missing settings count as zero delays.
 */
#include "game/economy/LevelFinisherAnimator.h"

#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "engine/tasks/FrameAsync.h"
#include "game/economy/TransformMover.h"

namespace game {

void LevelFinisherAnimator::Settings::Describe(engine::TypeBuilder<Settings> &t) {
  t.Field("delayBeforeWarp", &Settings::delayBeforeWarp, 0.0f, 1.0f)
      .Field("delayAfterWarp", &Settings::delayAfterWarp, 0.0f, 1.0f);
}

void LevelFinisherAnimator::Inject(engine::Injector &in) {
  TransformMover *toCenter = nullptr;
  TransformMover *outOfSpace = nullptr;
  in.GetId(toCenter, "toCenterMover");
  in.GetId(outOfSpace, "outOfSpaceMover");
  toCenterMover = toCenter;
  outOfSpaceMover = outOfSpace;
  in.Get(settings);
}

float LevelFinisherAnimator::WholeSeconds(float seconds) {
  // The negated comparison also turns NaN into 0.
  if (!(seconds > 0)) return 0;
  return std::ceil(seconds);
}

engine::Task LevelFinisherAnimator::AnimateAsync() {
  OnAnimate.Raise();
  float toCenterDuration = 0;
  // The duration is copied before the wait, so the mover is not needed afterwards; without a mover
  // it stays 0.
  if (TransformMover *mover = toCenterMover.Get()) {
    mover->Move();
    toCenterDuration = mover->Duration();
  }
  // The two waits are rounded separately: 1.2 s and 0.5 s take 2 + 1 = 3 s, where rounding their
  // sum would give 2 s.
  co_await engine::FrameAsync::DelayAsync(WholeSeconds(toCenterDuration));
  co_await engine::FrameAsync::DelayAsync(WholeSeconds(settings ? settings->DelayBeforeWarp() : 0));
  OnWarp.Raise();
  if (TransformMover *mover = outOfSpaceMover.Get()) mover->Move();
  co_await engine::FrameAsync::DelayAsync(WholeSeconds(settings ? settings->DelayAfterWarp() : 0));
}

}  // namespace game
