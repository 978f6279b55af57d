#pragma once
// How gameplay reads an upgrade level. The application's upgrade service answers with the saved
// levels; the intro level binds its own retriever in its scene (every kind fully upgraded).
#include "game/upgrades/UpgradableItemType.h"

namespace game {

class IUpgradeRetriever {
public:
  virtual ~IUpgradeRetriever() = default;
  // The current upgrade level of that kind (0 = not upgraded).
  virtual int GetItemValue(UpgradableItemType itemType) const = 0;
};

}  // namespace game
