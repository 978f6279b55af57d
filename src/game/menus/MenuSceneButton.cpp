/*
 * Turns clicks on a neighbouring Button into menu scene loads. OnEnable looks up the Button and
 * subscribes, each click runs Open, and Open picks the SceneController call from the scene field.
 * OnDisable ends the subscription, so injection has to come before enabling.
 */
#include "game/menus/MenuSceneButton.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/ui/Button.h"
#include "game/core/SceneController.h"

namespace game {

void MenuSceneButton::Describe(engine::TypeBuilder<MenuSceneButton>& t) { t.Field("scene", &MenuSceneButton::scene); }

void MenuSceneButton::Inject(engine::Injector& in) { in.Get(sceneController_); }

void MenuSceneButton::OnEnable() {
  auto* button = GetGameObject()->GetComponent<engine::Button>();
  if (button == nullptr) {
    engine::Log::Error("MenuSceneButton on {} needs a Button on the same object", GetGameObject()->Path());
    return;
  }
  if (sceneController_ == nullptr) {
    engine::Log::Error("MenuSceneButton on {} was not injected; its scene needs a container", GetGameObject()->Path());
    return;
  }
  // The lambda holds a bare this pointer, so click_ has to be dropped before the component goes
  // away.
  click_ = button->OnClick.Subscribe([this] { Open(); });
}

void MenuSceneButton::OnDisable() { click_.Reset(); }

void MenuSceneButton::Open() {
  // The field is read at click time, so a change to scene takes effect without subscribing again.
  switch (scene) {
    case MenuScene::Map: sceneController_->LoadMapSceneAsync(); break;
    case MenuScene::Hangar: sceneController_->LoadHangarSceneAsync(); break;
    case MenuScene::BoardingLine: sceneController_->LoadBoardingLineAsync(); break;
    case MenuScene::Statistics: sceneController_->LoadStatisticAsync(); break;
    case MenuScene::Leaderboards: sceneController_->LoadLeadderboardsAsync(); break;
  }
}

}  // namespace game
