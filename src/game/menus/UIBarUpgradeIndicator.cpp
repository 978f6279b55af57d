#include "game/menus/UIBarUpgradeIndicator.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "game/economy/CoinWallet.h"
#include "game/upgrades/UpgradeController.h"

namespace game {

void UIBarUpgradeIndicator::Describe(engine::TypeBuilder<UIBarUpgradeIndicator>&) {}

void UIBarUpgradeIndicator::Inject(engine::Injector& in) {
  in.Get(upgradeController);
  in.Get(coinWallet);
}

void UIBarUpgradeIndicator::Start() {
  // Hidden unless the first affordable kind is found; decided before touching the object, since
  // hiding it ends this component's frame callbacks.
  gameObject().SetActive(AnyUpgradeAffordable());
}

bool UIBarUpgradeIndicator::AnyUpgradeAffordable() const {
  if (upgradeController == nullptr || coinWallet == nullptr) return false;
  for (const UpgradableItem& item : upgradeController->UpgradableItems()) {
    if (item.IsFullyUpgraded() || item.ItemType() == UpgradableItemType::Cargo) continue;
    if (item.UpgradeCost() <= coinWallet->Coins()) return true;
  }
  return false;
}

}  // namespace game
