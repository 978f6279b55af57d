#pragma once
// The level points of the highlight panel: one point per level of the kind shown (its maximum),
// the first `current level` of them filled. Each ShowUpgrade throws the shown points away, last
// first, and makes new copies of the template as children of this object (a layout group on it
// places them).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/upgrades/UpgradableItemType.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UpgradeController;
class UpgradeIndicator;

class UpgradePointsView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<UpgradePointsView>& t);
  void Inject(engine::Injector& in) override;

  void ShowUpgrade(UpgradableItemType type);

  const std::vector<engine::Ref<UpgradeIndicator>>& CurrentIndicators() const { return currentIndicators; }

  // Editor-set: the template of one point (kept switched off in the scene).
  engine::Ref<UpgradeIndicator> upgradeIndicatorTemplate;

private:
  std::vector<engine::Ref<UpgradeIndicator>> currentIndicators;
  UpgradeController* upgradeController = nullptr;
};

}  // namespace game
