/*
 * Adds a timed end to the ordinary activation.
 */
#include "game/enemies/ExplosionAnimDelay.h"

#include "engine/tasks/FrameAsync.h"

namespace game {

void ExplosionAnimDelay::Activate(ExplosionSpawner* spawner, engine::Vec3 position) {
  ExplosionAnim::Activate(spawner, position);
  // Started after the base call has switched the object on, because the countdown lasts only while
  // the object is active.
  StartRoutine(EndAfterDelayAsync());
}

engine::Task ExplosionAnimDelay::EndAfterDelayAsync() {
  co_await engine::FrameAsync::DelayAsync(deactivationDelay);
  AnimationEnded();
}

}  // namespace game
