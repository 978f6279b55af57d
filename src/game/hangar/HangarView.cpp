/*
 * Joins the hangar's two action buttons, the upgrade service and the screen's views. A selection,
 * a purchase or a confirmed reset changes state first and then runs UpdateAllValues, which pushes
 * the new state into each view that is wired. currentUpgradeType is the state these paths share:
 * SwitchToType writes it, and buying and the highlight panel read it. The reset runs as a routine
 * that waits for the player's answer, with asking_ keeping a second one from starting.
 */
#include "game/hangar/HangarView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/analytics/AnalyticsController.h"
#include "game/core/LevelDataController.h"
#include "game/hangar/HangarGold.h"
#include "game/hangar/HangarShipView.h"
#include "game/hangar/UpgradeHighlightView.h"
#include "game/hangar/UpgradeTypeButtonView.h"
#include "game/menus/UIButton.h"
#include "game/menus/YesNoPromptView.h"
#include "game/upgrades/UpgradeController.h"

namespace game {

void HangarView::Describe(engine::TypeBuilder<HangarView>& t) {
  t.Field("hangarGold", &HangarView::hangarGold)
      .Field("upgradeItemBtn", &HangarView::upgradeItemBtn)
      .Field("revertUpgradesBtn", &HangarView::revertUpgradesBtn)
      .Field("upgradeHighlightView", &HangarView::upgradeHighlightView)
      .Field("hangarShipView", &HangarView::hangarShipView)
      .Field("upgradeTypeButtonView", &HangarView::upgradeTypeButtonView);
}

void HangarView::Inject(engine::Injector& in) {
  in.Get(upgradeController);
  in.Get(yesNoPromptView);
  // Optional: a purchase is reported only when both analytics and level data are present, and goes
  // through without them.
  in.TryGet(analytics_);
  in.TryGet(levelData_);
}

void HangarView::Awake() {
  // Returning before the subscriptions matters: TryUpgrade and RevertUpgradesAsync use
  // upgradeController without a test of their own, and the buttons are what calls them.
  if (upgradeController == nullptr) {
    engine::Log::Error("HangarView on {} was not injected; its scene needs a container",
                       GetGameObject()->Path());
    return;
  }
  if (UIButton* buy = upgradeItemBtn.Get()) upgradeClick_ = buy->OnClick.Subscribe([this] { TryUpgrade(); });
  if (UIButton* reset = revertUpgradesBtn.Get())
    revertClick_ = reset->OnClick.Subscribe([this] { RevertUpgrades(); });
}

void HangarView::Start() {
  if (upgradeController != nullptr) UpdateAllValues();
}

void HangarView::SwitchToType(UpgradableItemType type) {
  // Set before the redraw, because UpdateAllValues takes the kind from this field.
  currentUpgradeType = type;
  UpdateAllValues();
}

void HangarView::TryUpgrade() {
  // A refused purchase leaves before the report and the redraw, as nothing on the screen has
  // changed.
  if (!upgradeController->TryUpgradeItem(currentUpgradeType)) return;
  if (analytics_ != nullptr && levelData_ != nullptr)
    analytics_->UpgradeBought(currentUpgradeType, levelData_->GetUnlockedLevelIndex());
  UpdateAllValues();
}

void HangarView::RevertUpgrades() {
  if (asking_) return;
  if (yesNoPromptView == nullptr) {
    engine::Log::Error("HangarView on {} has no yes/no prompt to ask before a reset; nothing was reset",
                       GetGameObject()->Path());
    return;
  }
  StartRoutine(RevertUpgradesAsync());
}

engine::Task HangarView::RevertUpgradesAsync() {
  // Cleared however the routine ends, also when it is cut off while the question is up.
  struct Asking {
    bool& flag;
    explicit Asking(bool& f) : flag(f) { flag = true; }
    ~Asking() { flag = false; }
    // Not copyable, since the destructor of a copy would clear the flag while the question is
    // still up.
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;
  } asking(asking_);
  const bool yes = co_await yesNoPromptView->ResolveAsync("Do you want to reset all upgrades?");
  if (!yes) co_return;
  upgradeController->RevertUpgradeLevels();
  UpdateAllValues();
}

void HangarView::UpdateAllValues() {
  if (UpgradeTypeButtonView* buttons = upgradeTypeButtonView.Get()) buttons->RefreshUpgradeIndicators();
  if (HangarGold* gold = hangarGold.Get()) gold->UpdateGoldText();
  if (UpgradeHighlightView* highlight = upgradeHighlightView.Get())
    highlight->UpdateValues(currentUpgradeType);
  if (HangarShipView* ship = hangarShipView.Get()) ship->RefreshAllGraphics();
}

}  // namespace game
