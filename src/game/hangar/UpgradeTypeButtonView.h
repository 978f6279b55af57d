#pragma once
// The group of the six type buttons. On Awake it collects every UpgradeIndicator and every
// UpgradeTypeButton below it, inactive ones included, so keep nothing else with an
// UpgradeIndicator (the highlight panel's level points) under this object.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UpgradeIndicator;
class UpgradeTypeButton;

class UpgradeTypeButtonView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<UpgradeTypeButtonView>& t);

  void Awake() override;

  // Activates `selected` and deactivates every other indicator of the group.
  void SwitchToButton(UpgradeIndicator* selected);
  // Every type button refreshes its badge.
  void RefreshUpgradeIndicators();

  const std::vector<UpgradeTypeButton*>& UpgradeTypeButtons() const { return upgradeTypeButtons; }

private:
  // Children of this object, which live exactly as long as it does.
  std::vector<UpgradeIndicator*> upgradeButtonIndicators;
  std::vector<UpgradeTypeButton*> upgradeTypeButtons;
};

}  // namespace game
