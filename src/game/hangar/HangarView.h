#pragma once
// The hangar screen's controller. It keeps the selected kind (Weapon when the scene starts), buys
// the next level of it on the buy button, and redraws the whole screen after every change, in this
// order: the type buttons' badges, the coin label, the highlight panel, the ship picture.
//
// A purchase that cannot be made (the kind is full, or the coins fall short) changes nothing.
//
// Lifecycle: subscribes to its buttons and draws the screen when it starts; bound in the hangar
// scene's container (UpgradeMenuInstaller) so the type buttons can be injected with it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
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
class UpgradeController;
class UpgradeHighlightView;
class UpgradeTypeButtonView;

class HangarView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<HangarView>& t);
  void Inject(engine::Injector& in) override;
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
  void UpdateAllValues();

  UpgradeController* upgradeController = nullptr;
  UpgradableItemType currentUpgradeType = UpgradableItemType::Weapon;
  engine::Subscription upgradeClick_;
};

}  // namespace game
