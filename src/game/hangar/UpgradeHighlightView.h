#pragma once
// The hangar's panel for the selected kind: its level points, its display name, and either the
// text and price of the next level or, at the maximum, "MAX" in both labels.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/upgrades/UpgradableItemType.h"

namespace engine {
class Injector;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UpgradeController;
class UpgradePointsView;

class UpgradeHighlightView : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<UpgradeHighlightView>& t);
  void Inject(engine::Injector& in) override;

  void UpdateValues(UpgradableItemType type);

  engine::Ref<UpgradePointsView> upgradePointsView;
  engine::Ref<engine::Text> upgradeNameText;
  engine::Ref<engine::Text> nextUpgradeText;
  engine::Ref<engine::Text> upgradeCost;

private:
  const std::map<UpgradableItemType, std::string> typeToUpgradeName{
      {UpgradableItemType::Weapon, "Fire Rate"},
      {UpgradableItemType::Droid, "Drone"},
      {UpgradableItemType::LifePool, "Ship Durability"},
      {UpgradableItemType::Magnet, "Coin Magnet"},
      {UpgradableItemType::PowerupSpawnRate, "Powerup Spawner"},
      {UpgradableItemType::Cargo, "Transport Cargos"}};
  UpgradeController* upgradeController = nullptr;
};

}  // namespace game
