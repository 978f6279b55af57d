#pragma once
// Wires the in-level buttons when the game scene's container initialises it: every button of
// mapButtons goes back to the map, every button of hangarButtons to the hangar, every button of
// restartButtons restarts the level. Each group may hold several buttons; every one of them acts.
// pauseMenuButton opens the pause menu. On desktop, while that button is active in the scene (the
// intro level switches it off), Escape or the window losing focus opens the menu too, and Escape
// with the menu open continues.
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
class Input;
}  // namespace engine

namespace game {

class UIButton;
class LevelController;
class PauseMenu;
class SoundController;
class SceneController;

class GameUiController : public engine::Component, public engine::IInitializable {
public:
  using Interfaces = engine::TypeList<engine::IInitializable>;

  static void Describe(engine::TypeBuilder<GameUiController>& t);
  void Inject(engine::Injector& in) override;
  void Initialize() override;
  void Update() override;

  // Editor-set.
  std::vector<engine::Ref<UIButton>> mapButtons;
  std::vector<engine::Ref<UIButton>> hangarButtons;
  std::vector<engine::Ref<UIButton>> restartButtons;
  engine::Ref<UIButton> pauseMenuButton;
  engine::Ref<PauseMenu> pauseMenu;

private:
  SceneController* sceneController = nullptr;
  LevelController* levelController = nullptr;
  engine::Input* input = nullptr;  // none in scenes built without the engine's input
  SoundController* soundController_ = nullptr;
  std::vector<engine::Subscription> clicks_;
  engine::Subscription focus_;

  bool CanPause() const;
  void OpenPauseMenu();
  // The music leaves with the ship: the map and hangar buttons fade it out first.
  void FadeOutMusic();
};

}  // namespace game
