#pragma once
// Game scene: on the win controller's OnLevelWon, counts NoCargosLeft (no passenger left on board;
// not in the intro level, whose passengers are not the player's) and AllCargosDelivered (a standard
// level won with every seat the fully upgraded ship has still filled).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class AchievementsController;
class CargoController;
class LevelController;
class LevelWonController;
struct CargoControllerSettings;
struct UpgradeControllerSettings;

class GameAchievementUnlocker : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<GameAchievementUnlocker>& t);

  void Inject(engine::Injector& in) override;
  void Start() override;

  void OnLevelWon();

private:
  AchievementsController* achievements_ = nullptr;
  CargoController* cargoController_ = nullptr;
  const CargoControllerSettings* cargoSettings_ = nullptr;
  LevelController* levelController_ = nullptr;
  LevelWonController* levelWonController_ = nullptr;
  const UpgradeControllerSettings* upgradeSettings_ = nullptr;
  engine::Subscription levelWon_;
};

}  // namespace game
