#pragma once
// One upgrade kind as the player owns it: its saved level (the store key is the kind's name), its
// price and text table, and the wallet that pays for a purchase and takes a refund. Owned by
// UpgradeController, one per kind, for the whole run.
//
// The level stays within 0..MaxUpgrade: a stored level outside that range (edited by hand, or a
// table whose maximum was lowered since) is brought back into it when the item loads, with a
// warning, so no consumer ever sees an impossible level. Every change is written before the call
// returns.
#include <string>

#include "game/core/SavedIntItem.h"
#include "game/core/UpgradableItemSettings.h"
#include "game/upgrades/UpgradableItemType.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class CoinWallet;

class UpgradableItem {
public:
  // Loads the stored level of `itemType` (0 when absent) and writes it straight back. `settings`,
  // `coinWallet` and `store` must outlive the item.
  UpgradableItem(UpgradableItemType itemType, const UpgradableItemSettings& settings, CoinWallet& coinWallet, engine::KeyValueStore& store);

  UpgradableItemType ItemType() const { return itemType_; }
  int Value() const { return currentLevel.Value(); }
  int MaxUpgrade() const { return settings->MaxUpgrade(); }
  // Only meaningful below the maximum: check IsFullyUpgraded() first.
  int UpgradeCost() const { return settings->GetPriceOfUpgrade(Value()); }
  const std::string& NextUpgradeText() const { return settings->GetNextUpgradeText(Value()); }

  bool IsFullyUpgraded() const { return Value() >= MaxUpgrade(); }
  // At the maximum returns false without asking the wallet; otherwise spends the price of the next
  // level and, when the wallet agrees, raises the level by one.
  bool TryUpgradeItem();
  // Refunds the prices of every level held, taken from the current table (not from what was paid),
  // through AddCoins even when the refund is 0, then sets the level to 0.
  void RevertUpgradeLevel();

private:
  UpgradableItemType itemType_;
  const UpgradableItemSettings* settings;
  CoinWallet* coinWallet;
  SavedIntItem currentLevel;
};

}  // namespace game
