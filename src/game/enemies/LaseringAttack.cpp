/*
 * Runs the attack as one routine: shake, laser on, wait, laser off. With shakeDuration 1 and
 * attackDuration 2 the laser is on from about second 1 to second 3.
 */
#include "game/enemies/LaseringAttack.h"

#include "engine/tasks/FrameAsync.h"

namespace game {

void LaseringAttack::Attack() { StartRoutine(AttackAsync()); }

engine::Task LaseringAttack::AttackAsync() {
  co_await ShakeEyeAsync();
  if (engine::GameObject* beam = laser.Get()) beam->SetActive(true);
  co_await engine::FrameAsync::DelayAsync(attackDuration);
  // The reference is resolved again because the laser may have gone during the wait.
  if (engine::GameObject* beam = laser.Get()) beam->SetActive(false);
}

engine::Task LaseringAttack::ShakeEyeAsync() {
  if (ObjectShaker* shaker = eyeShaker.Get()) co_await shaker->ShakeAsync(shakeDuration);
  else co_await engine::FrameAsync::DelayAsync(shakeDuration);
}

}  // namespace game
