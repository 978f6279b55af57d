#pragma once
// The application's upgrade service: one UpgradableItem per kind, made once at start-up in the
// kinds' order (Weapon, Cargo, Droid, LifePool, PowerupSpawnRate, Magnet), for the whole run. It
// answers IUpgradeRetriever with the saved levels everywhere except the intro level, whose scene
// binds its own retriever; the hangar and the map bar take this class itself and so always see the
// saved levels.
//
// Purchases and resets are the hangar's; they pay through the injected CoinWallet.
#include <vector>

#include "engine/di/IInitializable.h"
#include "engine/di/TypeList.h"
#include "game/core/UpgradeControllerSettings.h"
#include "game/upgrades/IUpgradeRetriever.h"
#include "game/upgrades/UpgradableItem.h"

namespace engine {
class Injector;
class KeyValueStore;
}  // namespace engine

namespace game {

class CoinWallet;

class UpgradeController : public IUpgradeRetriever, public engine::IInitializable {
public:
  using Settings = UpgradeControllerSettings;
  using Interfaces = engine::TypeList<IUpgradeRetriever, engine::IInitializable>;

  UpgradeController() = default;
  UpgradeController(const Settings& settings, CoinWallet& coinWallet, engine::KeyValueStore& store)
      : settings(&settings), coinWallet(&coinWallet), store_(&store) {}
  void Inject(engine::Injector& in);

  // Creates the six items (loading their levels); later calls do nothing.
  void Initialize() override;

  // The item of that kind; null before Initialize or for a value that names no kind.
  UpgradableItem* GetItem(UpgradableItemType itemType);
  const UpgradableItem* GetItem(UpgradableItemType itemType) const;
  // The saved level; 0 while the item does not exist.
  int GetItemValue(UpgradableItemType itemType) const override;
  bool TryUpgradeItem(UpgradableItemType itemType);
  // Refunds and resets every kind in list order.
  void RevertUpgradeLevels();

  const std::vector<UpgradableItem>& UpgradableItems() const { return upgradableItems; }

private:
  const UpgradableItemSettings& SettingsOf(UpgradableItemType itemType) const;

  const Settings* settings = nullptr;
  CoinWallet* coinWallet = nullptr;
  engine::KeyValueStore* store_ = nullptr;
  std::vector<UpgradableItem> upgradableItems;
};

}  // namespace game
