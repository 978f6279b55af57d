#pragma once
// The in-level pause panel: continue, back to the map, restart. Activate() (the level screen's
// pause button) shows the panel and sets the time scale to 0, so everything driven by game time
// stands still; Deactivate() (continue) hides it and sets the time scale back to 1. Going to the
// map or restarting leaves the time scale alone: the game scene's GamePauser sets it back to 1 as
// the scene's container ends and as the next game scene's container starts.
//
// The component sits on an object that stays active; `pauseMenu` is the panel it shows and hides.
// When it starts it wires the three buttons and hides the panel.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Injector;
class Time;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class UIButton;
class LevelController;
class SceneController;

class PauseMenu : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<PauseMenu>& t);
  void Inject(engine::Injector& in) override;
  void Start() override;

  void Activate();
  void Deactivate();
  bool IsOpen() const;

  // Editor-set.
  engine::Ref<engine::GameObject> pauseMenu;
  engine::Ref<UIButton> continueButton;
  engine::Ref<UIButton> menuButton;
  engine::Ref<UIButton> restartButton;

private:
  SceneController* sceneController = nullptr;
  LevelController* levelController = nullptr;
  engine::Time* time = nullptr;
  engine::Subscription continueClick_, menuClick_, restartClick_;
};

}  // namespace game
