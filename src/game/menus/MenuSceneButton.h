#pragma once
// A menu button that opens one of the single-scene menus. Sits on an object with an
// engine::Button; while it is active and enabled, each click starts the SceneController menu load
// of `scene` (fire-and-forget, never guarded, so it also works while a level load runs).
//
// Lifecycle: injected by its scene's container; subscribes in OnEnable, unsubscribes in
// OnDisable. Without a Button on its object, or without an injected SceneController, it logs an
// error when it becomes active and does nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/menus/MenuScene.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class SceneController;

class MenuSceneButton : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<MenuSceneButton>& t);

  void Inject(engine::Injector& in) override;
  void OnEnable() override;
  void OnDisable() override;

  MenuScene scene = MenuScene::Map;

private:
  void Open();

  SceneController* sceneController_ = nullptr;
  engine::Subscription click_;
};

}  // namespace game
