#pragma once
// The badge on the bar's hangar button: shown when some upgrade other than Cargo can be bought
// now (not at its maximum, and its next level costs no more than the balance). It sits on the
// badge object itself and decides once, when it starts; a purchase elsewhere in the scene does not
// change it until the next scene start. Keep the badge object active in the scene file: the
// component hides it first.
#include "engine/core/Component.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CoinWallet;
class UpgradeController;

class UIBarUpgradeIndicator : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<UIBarUpgradeIndicator>& t);

  void Inject(engine::Injector& in) override;
  void Start() override;

private:
  bool AnyUpgradeAffordable() const;

  UpgradeController* upgradeController = nullptr;
  CoinWallet* coinWallet = nullptr;
};

}  // namespace game
