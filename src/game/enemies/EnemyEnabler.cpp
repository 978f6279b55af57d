/*
 * Switches the referenced component off on the first OnEnable, waits in a routine, then switches
 * it on again.
 */
#include "game/enemies/EnemyEnabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/FrameAsync.h"

namespace game {

void EnemyEnabler::OnEnable() {
  // Later activations stop here, so a countdown that was cut short is not started again.
  if (initialised_) return;
  initialised_ = true;
  engine::Component* enemy = enemySpaceObject.Get();
  if (!enemy) {
    engine::Log::Warning("EnemyEnabler on {} has no enemySpaceObject to hold back; set it in the scene",
                         gameObject().Path());
    return;
  }
  enemy->SetEnabled(false);
  StartRoutine(ReleaseAsync());
}

engine::Task EnemyEnabler::ReleaseAsync() {
  co_await engine::FrameAsync::DelayAsync(spawnDelay);
  // Resolved afresh, since the enemy may have gone during the wait.
  if (engine::Component* enemy = enemySpaceObject.Get()) enemy->SetEnabled(true);
}

}  // namespace game
