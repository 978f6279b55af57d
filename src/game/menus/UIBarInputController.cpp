/*
 * Connects button clicks to state requests on the injected bar controller. OnEnable opens the
 * subscriptions and OnDisable releases them, so the wiring is rebuilt each time the component is
 * enabled. Injection must come before OnEnable, which checks the controller pointer before Route
 * hands it to the click handlers.
 */
#include "game/menus/UIBarInputController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/menus/UIBarController.h"
#include "game/menus/UIButton.h"

namespace game {

void UIBarInputController::Describe(engine::TypeBuilder<UIBarInputController>& t) {
  t.Field("mapButton", &UIBarInputController::mapButton)
      .Field("hangarButton", &UIBarInputController::hangarButton)
      .Field("statsButton", &UIBarInputController::statsButton)
      .Field("leaderboardsButton", &UIBarInputController::leaderboardsButton)
      .Field("menuButton", &UIBarInputController::menuButton)
      .Field("enlargeButton", &UIBarInputController::enlargeButton);
}

void UIBarInputController::Inject(engine::Injector& in) { in.Get(uiBarController); }

void UIBarInputController::OnEnable() {
  if (uiBarController == nullptr) {
    engine::Log::Error(
        "UIBarInputController on {} was not injected with a UIBarController; its scene needs a "
        "UIBarInstaller",
        GetGameObject()->Path());
    return;
  }
  clicks_[0] = Route(mapButton, UIState::Map);
  clicks_[1] = Route(hangarButton, UIState::Hangar);
  clicks_[2] = Route(statsButton, UIState::Stats);
  // The enlarge button takes the same path as the stats button, so the stats button is the one
  // that lights up for it.
  clicks_[3] = Route(enlargeButton, UIState::Stats);
  clicks_[4] = Route(menuButton, UIState::Menu);
  clicks_[5] = Route(leaderboardsButton, UIState::Leaderboards);
}

void UIBarInputController::OnDisable() {
  for (engine::Subscription& click : clicks_) click.Reset();
}

// An empty button reference yields an empty subscription, so the other slots of clicks_ keep their
// places. The handler captures the bar controller's raw pointer instead of this component, so that
// controller must stay alive for as long as the subscription does.
engine::Subscription UIBarInputController::Route(engine::Ref<UIButton>& button, UIState state) {
  UIButton* b = button.Get();
  if (b == nullptr) return {};
  UIBarController* bar = uiBarController;
  return b->OnClick.Subscribe([bar, state] { bar->ActivateState(state); });
}

}  // namespace game
