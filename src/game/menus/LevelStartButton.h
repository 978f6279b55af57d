#pragma once
// A map button that starts one standard level. Sits on an object with an engine::Button; while it
// is active and enabled, each click of that button calls LevelController::StartLevel(levelIndex).
// An index outside the campaign is refused by the level controller with its own error.
//
// Lifecycle: injected by the scene container (the map's); subscribes in OnEnable, unsubscribes in
// OnDisable. Without a Button on its object, or without an injected LevelController (a scene built
// without a container), it logs an error when it becomes active and does nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelController;

class LevelStartButton : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<LevelStartButton>& t);

  void Inject(engine::Injector& in) override;
  void OnEnable() override;
  void OnDisable() override;

  int levelIndex = 0;  // standard level, 0-based (the map labels it levelIndex + 1)

private:
  LevelController* levelController_ = nullptr;
  engine::Subscription click_;
};

}  // namespace game
