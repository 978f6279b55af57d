#pragma once
// The hangar screen's controller. It keeps the selected kind (Weapon when the scene starts), buys
// the next level of it on the buy button, and redraws the whole screen after every change, in this
// order: the type buttons' badges, the coin label, the highlight panel, the ship picture.
//
// A purchase that cannot be made (the kind is full, or the coins fall short) changes nothing. The
// reset button asks "Do you want to reset all upgrades?" with the yes/no prompt and, on yes only,
// takes every kind back to 0 with a refund of its listed prices.
//
// Lifecycle: subscribes to its buttons on Awake (so a tap on the frame the scene loads, before any
// Start, is not lost) and draws the screen when it starts; bound in the hangar
// scene's container (UpgradeMenuInstaller) so the type buttons can be injected with it. The reset
// question is a routine of this component: leaving the hangar while it is asked ends it, and
// nothing is reset. A second tap on reset while the question is up asks nothing more.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/upgrades/UpgradableItemType.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class HangarGold;
class HangarShipView;
class UIButton;
class AnalyticsController;
class LevelDataController;
class UpgradeController;
class UpgradeHighlightView;
class UpgradeTypeButtonView;
class YesNoPromptView;

class HangarView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<HangarView>& t);
  void Inject(engine::Injector& in) override;
  void Awake() override;
  void Start() override;

  // Selects a kind and redraws the screen.
  void SwitchToType(UpgradableItemType type);
  UpgradableItemType CurrentUpgradeType() const { return currentUpgradeType; }

  // Editor-set.
  engine::Ref<HangarGold> hangarGold;
  engine::Ref<UIButton> upgradeItemBtn;
  engine::Ref<UIButton> revertUpgradesBtn;
  engine::Ref<UpgradeHighlightView> upgradeHighlightView;
  engine::Ref<HangarShipView> hangarShipView;
  engine::Ref<UpgradeTypeButtonView> upgradeTypeButtonView;

private:
  void TryUpgrade();
  void RevertUpgrades();
  engine::Task RevertUpgradesAsync();
  void UpdateAllValues();

  UpgradeController* upgradeController = nullptr;
  AnalyticsController* analytics_ = nullptr;
  LevelDataController* levelData_ = nullptr;
  YesNoPromptView* yesNoPromptView = nullptr;
  bool asking_ = false;
  UpgradableItemType currentUpgradeType = UpgradableItemType::Weapon;
  engine::Subscription upgradeClick_;
  engine::Subscription revertClick_;
};

}  // namespace game
