#pragma once
// The upgrade levels of a fresh installation: 0 for every kind. The application container binds it
// as IUpgradeRetriever while no saved upgrade service answers for that interface.
#include "engine/di/TypeList.h"
#include "game/upgrades/IUpgradeRetriever.h"

namespace game {

class FreshInstallUpgradeRetriever : public IUpgradeRetriever {
public:
  using Interfaces = engine::TypeList<IUpgradeRetriever>;

  int GetItemValue(UpgradableItemType itemType) const override;
};

}  // namespace game
