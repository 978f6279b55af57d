/*
 * Collects the debris pieces once and brings them back on request; PrepareDebris relies on the
 * list that Start fills.
 */
#include "game/bosses/DebrisController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "game/bosses/DebrisEnemy.h"

namespace game {

void DebrisController::Describe(engine::TypeBuilder<DebrisController>& t) {
  t.Field("debrisEnemies", &DebrisController::debrisEnemies);
}

void DebrisController::Start() {
  std::vector<DebrisEnemy*> found;
  gameObject().GetComponentsInChildren(found, true);
  // Drops whatever the editor field held, so the list has exactly the pieces that went through
  // Init.
  debrisEnemies.clear();
  for (DebrisEnemy* debris : found) {
    debrisEnemies.emplace_back(debris);
    debris->Init();
  }
}

void DebrisController::PrepareDebris() {
  for (const auto& ref : debrisEnemies)
    if (DebrisEnemy* debris = ref.Get()) debris->Reactivate();
}

}  // namespace game
