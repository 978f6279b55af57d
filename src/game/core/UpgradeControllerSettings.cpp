/*
 * Describes six nested upgrade tables under their field names; no bounds are given here, because
 * the ones that exist sit in the description of UpgradableItemSettings that all six share.
 */
#include "game/core/UpgradeControllerSettings.h"

#include "engine/assets/Reflection.h"

namespace game {

void UpgradeControllerSettings::Describe(engine::TypeBuilder<UpgradeControllerSettings>& t) {
  t.Field("weapon", &UpgradeControllerSettings::weapon)
      .Field("cargos", &UpgradeControllerSettings::cargos)
      .Field("droid", &UpgradeControllerSettings::droid)
      .Field("lifePool", &UpgradeControllerSettings::lifePool)
      .Field("powerupSpawnRate", &UpgradeControllerSettings::powerupSpawnRate)
      .Field("magnet", &UpgradeControllerSettings::magnet);
}

}  // namespace game
