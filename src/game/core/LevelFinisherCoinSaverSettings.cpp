/*
 * Describes the passenger fares and the three-star bonus to the settings reflection, with a range
 * for each.
 */
#include "game/core/LevelFinisherCoinSaverSettings.h"

#include "engine/assets/Reflection.h"

namespace game {

void LevelFinisherCoinSaverSettings::Describe(engine::TypeBuilder<LevelFinisherCoinSaverSettings>& t) {
  // Fares are whole coins, but the bonus is a fraction: 0.25 means a quarter.
  t.Field("coinsPerEconomyCargo", &LevelFinisherCoinSaverSettings::coinsPerEconomyCargo, 0, 100000)
      .Field("coinsPerFirstClassCargo", &LevelFinisherCoinSaverSettings::coinsPerFirstClassCargo, 0, 100000)
      .Field("allStarBonusMultiplier", &LevelFinisherCoinSaverSettings::allStarBonusMultiplier, 0.0f, 1.0f);
}

}  // namespace game
