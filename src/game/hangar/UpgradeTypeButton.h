#pragma once
// One of the hangar's six type buttons. A click selects its kind: the hangar switches to it and
// refreshes, then this button's selection mark is lit and every other one in the group goes dark.
// Its badge (upgradeAvailableIndicator) shows exactly when the kind's next level is affordable.
//
// Lifecycle: subscribes to its button on Awake (a tap on the frame the scene loads is not lost);
// when it starts it refreshes the badge one frame later (a routine of its own, ended with it),
// after every view of the screen has started.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/upgrades/UpgradableItemType.h"

namespace engine {
class GameObject;
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CoinWallet;
class HangarView;
class UIButton;
class UpgradeController;
class UpgradeIndicator;
class UpgradeTypeButtonView;

class UpgradeTypeButton : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<UpgradeTypeButton>& t);
  void Inject(engine::Injector& in) override;
  void Awake() override;
  void Start() override;

  void RefreshUpgradeIndicator();

  // Editor-set.
  engine::Ref<UIButton> uiButton;
  UpgradableItemType upgradableItemType = UpgradableItemType::Weapon;
  engine::Ref<UpgradeIndicator> upgradeIndicator;
  engine::Ref<engine::GameObject> upgradeAvailableIndicator;

private:
  void Select();
  engine::Task RefreshNextFrameAsync();

  UpgradeTypeButtonView* upgradeTypeButtonView = nullptr;
  HangarView* hangarView = nullptr;
  CoinWallet* coinWallet = nullptr;
  UpgradeController* upgradeController = nullptr;
  engine::Subscription click_;
};

}  // namespace game
