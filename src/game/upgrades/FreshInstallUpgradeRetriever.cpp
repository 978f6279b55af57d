/*
 * Answers 0 for whatever kind is asked, ignoring the argument.
 */
#include "game/upgrades/FreshInstallUpgradeRetriever.h"

namespace game {

int FreshInstallUpgradeRetriever::GetItemValue(UpgradableItemType) const { return 0; }

}  // namespace game
