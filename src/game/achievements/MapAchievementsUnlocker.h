#pragma once
// Map scene: when the map starts, checks the saved contracts; with every standard level's coins at
// its contract it counts FinishAllContracts (at every visit).
#include "engine/core/Component.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class AchievementsController;
class LevelController;
class LevelDataController;

class MapAchievementsUnlocker : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<MapAchievementsUnlocker>& t);

  void Inject(engine::Injector& in) override;
  void Start() override;

  // True when every standard level's contract is complete.
  bool CheckAllContracts() const;

private:
  AchievementsController* achievements_ = nullptr;
  LevelController* levelController_ = nullptr;
  LevelDataController* levelData_ = nullptr;
};

}  // namespace game
