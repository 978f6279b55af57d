/*
 * Links the class-wide destruction event to the coin controller. OnEnable and OnDisable open and
 * close the subscription, while Start passes on the magnet bonus once, so a level bought
 * afterwards does not change it here.
 */
#include "game/economy/CoinSpawner.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/Injector.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/combat/Player.h"
#include "game/economy/magneticcoin/MagneticCoinsController.h"
#include "game/upgrades/IUpgradeRetriever.h"

namespace game {

void CoinSpawner::Describe(engine::TypeBuilder<CoinSpawner>& t) {
  t.Field("magneticCoinsController", &CoinSpawner::magneticCoinsController)
      .Field("magnetUpgradeEffectivenessMultiplier", &CoinSpawner::magnetUpgradeEffectivenessMultiplier, 0.0f, 1.0f);
}

void CoinSpawner::Inject(engine::Injector& in) {
  in.Get(player);
  in.Get(upgradeRetriever);
}

void CoinSpawner::Start() {
  auto* coins = magneticCoinsController.Get();
  if (!coins) {
    engine::Log::Warning("{} has no magneticCoinsController; destroyed enemies drop no coins", gameObject().Path());
    return;
  }
  // A multiplier of 0.25 at Magnet level 3 gives a bonus of 0.75; without a retriever the level
  // counts as 0.
  const int magnetLevel = upgradeRetriever ? upgradeRetriever->GetItemValue(UpgradableItemType::Magnet) : 0;
  coins->SetMagnetBonus(magnetUpgradeEffectivenessMultiplier * static_cast<float>(magnetLevel));
}

void CoinSpawner::OnEnable() {
  // The handler captures this, so the link must not outlive the component; OnDisable resets it.
  destroyedLink_ = SpaceObject::OnSpaceObjectDestroyed.Subscribe([this](SpaceObject* o) { OnSpaceObjectDestroyed(o); });
}

void CoinSpawner::OnDisable() { destroyedLink_.Reset(); }

void CoinSpawner::OnSpaceObjectDestroyed(SpaceObject* destroyed) {
  // The cast is the filter: an object that is not an enemy becomes null and leaves at the check
  // below.
  auto* enemy = dynamic_cast<EnemySpaceObject*>(destroyed);
  auto* coins = magneticCoinsController.Get();
  if (!enemy || !coins || !player) return;
  const engine::Vec3 at = enemy->transform().Position();
  coins->SpawnCoins(enemy->CoinsToDrop(), engine::Vec2{at.x, at.y}, &player->gameObject());
}

}  // namespace game
