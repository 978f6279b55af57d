#pragma once
// The six upgrade tables of the game settings (UpgradeController's Settings; MaxSettings of the
// upgrade settings), in the order of the upgrade kinds' stored records. The intro level's upgrade
// retriever reads the same record.
#include "game/core/UpgradableItemSettings.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct UpgradeControllerSettings {
  static void Describe(engine::TypeBuilder<UpgradeControllerSettings>& t);

  UpgradableItemSettings weapon;
  UpgradableItemSettings cargos;
  UpgradableItemSettings droid;
  UpgradableItemSettings lifePool;
  UpgradableItemSettings powerupSpawnRate;
  UpgradableItemSettings magnet;

  const UpgradableItemSettings& Weapon() const { return weapon; }
  const UpgradableItemSettings& Cargos() const { return cargos; }
  const UpgradableItemSettings& Droid() const { return droid; }
  const UpgradableItemSettings& LifePool() const { return lifePool; }
  const UpgradableItemSettings& PowerupSpawnRate() const { return powerupSpawnRate; }
  const UpgradableItemSettings& Magnet() const { return magnet; }
};

}  // namespace game
