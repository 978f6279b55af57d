#pragma once
// Turns destroyed enemies into coins: while active it listens to the destruction of every space
// object, and for an enemy spawns its CoinsToDrop coins at the enemy's position, flying to the
// player's ship. Other space objects (the ship, passengers) drop nothing. One spawner sits in the
// game scene; each enemy placement says how many coins it drops.
//
// At Start it gives the coin controller the magnet upgrade's reach:
// magnetUpgradeEffectivenessMultiplier x the Magnet level (through IUpgradeRetriever, so the intro
// level flies with the full magnet).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Brenvik::MagneticCoin {
class MagneticCoinsController;
}

namespace game {

class IUpgradeRetriever;
class Player;
class SpaceObject;

class CoinSpawner : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<CoinSpawner>& t);
  void Inject(engine::Injector& in) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Editor-set.
  engine::Ref<Brenvik::MagneticCoin::MagneticCoinsController> magneticCoinsController;
  float magnetUpgradeEffectivenessMultiplier = 0.25f;  // magnet reach per Magnet level, units; 0..1

private:
  void OnSpaceObjectDestroyed(SpaceObject* destroyed);

  Player* player = nullptr;
  IUpgradeRetriever* upgradeRetriever = nullptr;
  engine::Subscription destroyedLink_;
};

}  // namespace game
