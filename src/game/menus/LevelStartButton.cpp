/*
 * Connects the Button on its own object to the start of one chosen level. The subscription is made
 * in OnEnable and dropped in OnDisable, so a disabled component does not react to clicks.
 */
#include "game/menus/LevelStartButton.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/ui/Button.h"
#include "game/core/LevelController.h"

namespace game {

void LevelStartButton::Describe(engine::TypeBuilder<LevelStartButton>& t) {
  t.Field("levelIndex", &LevelStartButton::levelIndex, 0, 999);
}

void LevelStartButton::Inject(engine::Injector& in) { in.Get(levelController_); }

void LevelStartButton::OnEnable() {
  auto* button = GetGameObject()->GetComponent<engine::Button>();
  if (button == nullptr) {
    engine::Log::Error("LevelStartButton on {} needs a Button on the same object", GetGameObject()->Path());
    return;
  }
  if (levelController_ == nullptr) {
    engine::Log::Error("LevelStartButton on {} was not injected; its scene needs a container", GetGameObject()->Path());
    return;
  }
  // The lambda holds this and reads levelIndex at click time, so a later change to the field takes
  // effect, and the subscription must not outlast the component.
  click_ = button->OnClick.Subscribe([this] { levelController_->StartLevel(levelIndex); });
}

void LevelStartButton::OnDisable() { click_.Reset(); }

}  // namespace game
