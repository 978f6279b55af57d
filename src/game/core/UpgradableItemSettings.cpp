/*
 * Describes one upgrade table by field name; maxUpgrade is bounded 0 to 100, while the two lists
 * are described without bounds.
 */
#include "game/core/UpgradableItemSettings.h"

#include "engine/assets/Reflection.h"

namespace game {

void UpgradableItemSettings::Describe(engine::TypeBuilder<UpgradableItemSettings>& t) {
  t.Field("maxUpgrade", &UpgradableItemSettings::maxUpgrade, 0, 100)
      .Field("pricesPerUpgrade", &UpgradableItemSettings::pricesPerUpgrade)
      .Field("nextUpgradeText", &UpgradableItemSettings::nextUpgradeText);
}

}  // namespace game
