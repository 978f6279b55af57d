/*
 * Turns a click on one type button into a selection of its kind, and keeps that button's badge in
 * step with the wallet and the upgrade service. The click goes to HangarView, which redraws the
 * screen, and then to the button group, which moves the selection mark. The badge is recomputed
 * from scratch on each RefreshUpgradeIndicator, called one frame after the start and again by the
 * group whenever the hangar redraws.
 */
#include "game/hangar/UpgradeTypeButton.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/tasks/FrameAsync.h"
#include "game/economy/CoinWallet.h"
#include "game/hangar/HangarView.h"
#include "game/hangar/UpgradeIndicator.h"
#include "game/hangar/UpgradeTypeButtonView.h"
#include "game/menus/UIButton.h"
#include "game/upgrades/UpgradeController.h"

namespace game {

void UpgradeTypeButton::Describe(engine::TypeBuilder<UpgradeTypeButton>& t) {
  t.Field("uiButton", &UpgradeTypeButton::uiButton)
      .Field("upgradableItemType", &UpgradeTypeButton::upgradableItemType)
      .Field("upgradeIndicator", &UpgradeTypeButton::upgradeIndicator)
      .Field("upgradeAvailableIndicator", &UpgradeTypeButton::upgradeAvailableIndicator);
}

void UpgradeTypeButton::Inject(engine::Injector& in) {
  in.Get(upgradeTypeButtonView);
  in.Get(hangarView);
  in.Get(coinWallet);
  in.Get(upgradeController);
}

void UpgradeTypeButton::Awake() {
  if (UIButton* button = uiButton.Get())
    click_ = button->OnClick.Subscribe([this] { Select(); });
  else
    engine::Log::Error("UpgradeTypeButton on {} has no uiButton", GetGameObject()->Path());
}

void UpgradeTypeButton::Start() { StartRoutine(RefreshNextFrameAsync()); }

engine::Task UpgradeTypeButton::RefreshNextFrameAsync() {
  co_await engine::FrameAsync::WaitForNextFrame();
  RefreshUpgradeIndicator();
}

void UpgradeTypeButton::RefreshUpgradeIndicator() {
  engine::GameObject* badge = upgradeAvailableIndicator.Get();
  if (badge == nullptr) return;
  const UpgradableItem* item = upgradeController ? upgradeController->GetItem(upgradableItemType) : nullptr;
  // Coins equal to the price are enough: 50 coins light the badge for a price of 50, 49 do not. A
  // full kind, a missing item or a missing wallet hides it.
  const bool affordable = item != nullptr && coinWallet != nullptr && !item->IsFullyUpgraded() &&
                          coinWallet->Coins() >= item->UpgradeCost();
  badge->SetActive(affordable);
}

void UpgradeTypeButton::Select() {
  if (hangarView) hangarView->SwitchToType(upgradableItemType);
  // A button without an upgradeIndicator passes null, which puts out every mark in the group.
  if (upgradeTypeButtonView) upgradeTypeButtonView->SwitchToButton(upgradeIndicator.Get());
}

}  // namespace game
