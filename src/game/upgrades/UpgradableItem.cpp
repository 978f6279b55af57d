/*
 * Loads, buys and refunds the level of one upgrade kind, keeping the saved level and the wallet in
 * step.
 */
#include "game/upgrades/UpgradableItem.h"

#include <algorithm>
#include <limits>

#include "engine/assets/EnumNames.h"
#include "engine/core/Log.h"
#include "game/economy/CoinWallet.h"

namespace game {

UpgradableItem::UpgradableItem(UpgradableItemType itemType, const UpgradableItemSettings& settings, CoinWallet& coinWallet,
                               engine::KeyValueStore& store)
    : itemType_(itemType), settings(&settings), coinWallet(&coinWallet), currentLevel(std::string(engine::EnumToString(itemType)), store) {
  const int stored = currentLevel.Value();
  // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined for
  // reversed bounds. A stored 7 with a maximum of 5 becomes 5.
  const int kept = std::clamp(stored, 0, std::max(MaxUpgrade(), 0));
  if (kept != stored) {
    engine::Log::Warning("The stored upgrade level \"{}\" is {}, outside 0..{}; it is set to {}", currentLevel.Identifier(), stored,
                         MaxUpgrade(), kept);
    currentLevel.SetValue(kept);
  }
}

bool UpgradableItem::TryUpgradeItem() {
  if (IsFullyUpgraded()) return false;
  // Payment comes first, so a refused purchase leaves the level untouched.
  if (!coinWallet->TrySpendCoins(UpgradeCost())) return false;
  currentLevel.SetValue(Value() + 1);
  return true;
}

void UpgradableItem::RevertUpgradeLevel() {
  long long refund = 0;
  // Limits the sum to prices the table has. At level 2 with prices 100, 200 and 300, the refund is
  // 300.
  const size_t held = std::min(static_cast<size_t>(Value()), settings->pricesPerUpgrade.size());
  for (size_t i = 0; i < held; ++i) refund += settings->pricesPerUpgrade[i];
  // Summed in a wider type and capped, so a large refund cannot overflow the wallet's int.
  coinWallet->AddCoins(static_cast<int>(std::min<long long>(refund, std::numeric_limits<int>::max())));
  currentLevel.SetValue(0);
}

}  // namespace game
