#include "game/enemies/LaseringAttack.h"

#include "engine/tasks/FrameAsync.h"

namespace game {

void LaseringAttack::Attack() { StartRoutine(AttackAsync()); }

engine::Task LaseringAttack::AttackAsync() {
  co_await ShakeEyeAsync();
  if (engine::GameObject* beam = laser.Get()) beam->SetActive(true);
  co_await engine::FrameAsync::DelayAsync(attackDuration);
  if (engine::GameObject* beam = laser.Get()) beam->SetActive(false);
}

engine::Task LaseringAttack::ShakeEyeAsync() { co_await engine::FrameAsync::DelayAsync(shakeDuration); }

}  // namespace game
