/*
 * Turns one random draw and an upgrade level into a keep-or-deactivate decision for its object.
 */
#include "game/combat/PowerupSpawner.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/Injector.h"
#include "game/upgrades/IUpgradeRetriever.h"

namespace game {

void PowerupSpawner::Inject(engine::Injector& in) { in.TryGet(upgradeController); }

void PowerupSpawner::Start() { ApplyDraw(GetRuntime()->GetRandom().Value()); }

bool PowerupSpawner::ApplyDraw(float r) {
  const int level =
      upgradeController ? upgradeController->GetItemValue(UpgradableItemType::PowerupSpawnRate) : 0;
  // Level 3 gives a threshold of 0.6, so a draw of 0.5 keeps the object. Without a retriever the
  // level is 0 and only a draw of 0 passes.
  const bool keep = r <= 0.2f * static_cast<float>(level);
  if (!keep) gameObject().SetActive(false);
  return keep;
}

}  // namespace game
