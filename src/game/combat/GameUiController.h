#pragma once
// Wires the in-level buttons when the game scene's container initialises it: every button of
// mapButtons goes back to the map, every button of hangarButtons to the hangar, every button of
// restartButtons restarts the level. Each group may hold several buttons; every one of them acts.
// Bound in the game scene's container as itself and its interfaces. The click subscriptions live as
// long as this component.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/IInitializable.h"
#include "engine/di/TypeList.h"

namespace engine {
template <class T>
class TypeBuilder;
class Button;
}  // namespace engine

namespace game {

class LevelController;
class SceneController;

class GameUiController : public engine::Component, public engine::IInitializable {
public:
  using Interfaces = engine::TypeList<engine::IInitializable>;

  static void Describe(engine::TypeBuilder<GameUiController>& t);
  void Inject(engine::Injector& in) override;
  void Initialize() override;

  // Editor-set.
  std::vector<engine::Ref<engine::Button>> mapButtons;
  std::vector<engine::Ref<engine::Button>> hangarButtons;
  std::vector<engine::Ref<engine::Button>> restartButtons;

private:
  SceneController* sceneController = nullptr;
  LevelController* levelController = nullptr;
  std::vector<engine::Subscription> clicks_;
};

}  // namespace game
