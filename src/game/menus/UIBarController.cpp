/*
 * Turns a requested menu state into up to two effects, looked up in two tables of callbacks: a
 * scene load and a change to the bar's own look. Injection supplies the scene controller, Awake
 * builds the tables around it, and ActivateState reads them for Start and for later requests.
 * Injection therefore has to come before Awake, and Awake before the first request.
 */
#include "game/menus/UIBarController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/core/SceneController.h"
#include "game/menus/UIBarButtonGraphicsController.h"
#include "game/menus/UISideBarAnimatorController.h"

namespace game {

void UIBarController::Describe(engine::TypeBuilder<UIBarController>& t) {
  t.Field("sidebarController", &UIBarController::sidebarController)
      .Field("buttonGraphics", &UIBarController::buttonGraphics)
      .Field("currentState", &UIBarController::currentState);
}

void UIBarController::Inject(engine::Injector& in) { in.Get(sceneController); }

void UIBarController::Awake() {
  // None gets no entry here or in the transition table, so ActivateState(None) finds nothing to
  // run and has no effect.
  for (UIState state : {UIState::Hangar, UIState::Map, UIState::Leaderboards, UIState::Stats})
    stateToAction[state] = [this, state] { ShowStateAndHideSidebar(state); };
  stateToAction[UIState::Menu] = [this] {
    if (UISideBarAnimatorController* sidebar = sidebarController.Get()) sidebar->Show();
    if (UIBarButtonGraphicsController* graphics = buttonGraphics.Get()) graphics->ActivateMenuButton();
  };

  // Without the injected controller the transition table stays empty: the bar still lights buttons
  // and moves the side bar, but no request loads a scene.
  if (sceneController == nullptr) {
    engine::Log::Error("UIBarController on {} was not injected; its scene needs a container",
                       GetGameObject()->Path());
  } else {
    SceneController* scenes = sceneController;
    stateToSceneTransition[UIState::Hangar] = [scenes] { scenes->LoadHangarSceneAsync(); };
    stateToSceneTransition[UIState::Map] = [scenes] { scenes->LoadMapSceneAsync(); };
    stateToSceneTransition[UIState::Stats] = [scenes] { scenes->LoadStatisticAsync(); };
    stateToSceneTransition[UIState::Leaderboards] = [scenes] { scenes->LoadLeadderboardsAsync(); };
  }
}

void UIBarController::Start() { ActivateState(currentState); }

void UIBarController::ActivateState(UIState state) {
  // With currentState at Map, a request for Hangar calls LoadHangarSceneAsync and then lights the
  // hangar button, while a request for Map goes straight to the action.
  if (state != currentState) {
    auto transition = stateToSceneTransition.find(state);
    if (transition != stateToSceneTransition.end()) transition->second();
  }
  auto action = stateToAction.find(state);
  if (action != stateToAction.end()) action->second();
}

void UIBarController::ShowStateAndHideSidebar(UIState state) {
  if (UISideBarAnimatorController* sidebar = sidebarController.Get()) sidebar->Hide();
  // The side bar is hidden before this check, so a bar with no button graphics set still closes
  // it.
  UIBarButtonGraphicsController* graphics = buttonGraphics.Get();
  if (graphics == nullptr) return;
  switch (state) {
    case UIState::Map:
      graphics->ActivateMapButton();
      break;
    case UIState::Hangar:
      graphics->ActivateHangarButton();
      break;
    case UIState::Stats:
      graphics->ActivateStatsButton();
      break;
    case UIState::Leaderboards:
      graphics->ActivateLeaderboardsButton();
      break;
    // Awake binds neither of these states to this method; they are listed so that the switch
    // covers the whole enum.
    case UIState::None:
    case UIState::Menu:
      break;
  }
}

}  // namespace game
