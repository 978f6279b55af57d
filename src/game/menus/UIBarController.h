#pragma once
// The bottom bar of one menu scene. `currentState` is the state the scene itself stands for (the
// map's bar holds Map, the hangar's Hangar, ...) and never changes while the scene runs.
//
// ActivateState(state) first starts the scene load of `state` when it differs from currentState
// and has a scene (Menu has none), then runs the state's action: the four scene states close the
// side bar and light their button, Menu opens the side bar and lights the menu button. So tapping
// the button of the open scene only closes the side bar.
//
// Lifecycle: both tables are filled in Awake, so a tap that comes on the frame the scene loads,
// before any Start, already switches scenes; Start then marks the scene's own button through
// ActivateState(currentState) (loading nothing). Bound in its scene's container (UIBarInstaller)
// so the bar's input can be injected with it.
#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/UIState.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class SceneController;
class UIBarButtonGraphicsController;
class UISideBarAnimatorController;

class UIBarController : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<UIBarController>& t);

  void Inject(engine::Injector& in) override;
  void Awake() override;
  void Start() override;

  void ActivateState(UIState state);
  UIState CurrentState() const { return currentState; }

  // Editor-set.
  engine::Ref<UISideBarAnimatorController> sidebarController;
  engine::Ref<UIBarButtonGraphicsController> buttonGraphics;
  UIState currentState = UIState::None;

private:
  void ShowStateAndHideSidebar(UIState state);

  SceneController* sceneController = nullptr;
  std::map<UIState, std::function<void()>> stateToAction;
  std::map<UIState, std::function<void()>> stateToSceneTransition;
};

}  // namespace game
