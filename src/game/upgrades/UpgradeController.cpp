/*
 * Holds the upgrade items in one vector and routes reads, purchases and resets to them by kind.
 * Dependencies come through the constructor or Inject and must be set before Initialize, which
 * passes them on to the items. Until Initialize has run the list is empty, so reads give 0,
 * purchases fail and a reset does nothing.
 */
#include "game/upgrades/UpgradeController.h"

#include <iterator>

#include "engine/di/Injector.h"
#include "engine/storage/KeyValueStore.h"
#include "game/economy/CoinWallet.h"

namespace game {

void UpgradeController::Inject(engine::Injector& in) {
  in.Get(settings);
  in.Get(coinWallet);
  in.Get(store_);
}

void UpgradeController::Initialize() {
  // A second run would append duplicate items, so a filled list ends the call.
  if (!upgradableItems.empty()) return;
  constexpr UpgradableItemType kinds[] = {
      UpgradableItemType::Weapon,           UpgradableItemType::Cargo, UpgradableItemType::Droid, UpgradableItemType::LifePool,
      UpgradableItemType::PowerupSpawnRate, UpgradableItemType::Magnet};
  // Room for all six is reserved up front, so no item moves while the list is built. Nothing adds
  // to the list later, so pointers from GetItem stay valid as long as the controller keeps its
  // list.
  upgradableItems.reserve(std::size(kinds));
  for (UpgradableItemType kind : kinds) upgradableItems.emplace_back(kind, SettingsOf(kind), *coinWallet, *store_);
}

const UpgradableItemSettings& UpgradeController::SettingsOf(UpgradableItemType itemType) const {
  switch (itemType) {
    case UpgradableItemType::Weapon: return settings->Weapon();
    case UpgradableItemType::Cargo: return settings->Cargos();
    case UpgradableItemType::Droid: return settings->Droid();
    case UpgradableItemType::LifePool: return settings->LifePool();
    case UpgradableItemType::PowerupSpawnRate: return settings->PowerupSpawnRate();
    case UpgradableItemType::Magnet: return settings->Magnet();
  }
  // Reached only by a value outside the enum; a reference must be returned, so the Weapon table
  // stands in.
  return settings->Weapon();
}

UpgradableItem* UpgradeController::GetItem(UpgradableItemType itemType) {
  // A linear search by kind, so a lookup does not depend on enum values matching list positions.
  for (UpgradableItem& item : upgradableItems)
    if (item.ItemType() == itemType) return &item;
  return nullptr;
}

const UpgradableItem* UpgradeController::GetItem(UpgradableItemType itemType) const {
  for (const UpgradableItem& item : upgradableItems)
    if (item.ItemType() == itemType) return &item;
  return nullptr;
}

int UpgradeController::GetItemValue(UpgradableItemType itemType) const {
  const UpgradableItem* item = GetItem(itemType);
  return item ? item->Value() : 0;
}

bool UpgradeController::TryUpgradeItem(UpgradableItemType itemType) {
  UpgradableItem* item = GetItem(itemType);
  // False covers an item that does not exist, one at its maximum and a refused payment alike.
  return item && item->TryUpgradeItem();
}

void UpgradeController::RevertUpgradeLevels() {
  // Each item pays its own refund into the shared wallet, so a full reset makes one AddCoins call
  // per kind.
  for (UpgradableItem& item : upgradableItems) item.RevertUpgradeLevel();
}

}  // namespace game
