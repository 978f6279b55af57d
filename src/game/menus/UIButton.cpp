/*
 * Relays the engine button's click as the game's own event and adds the tap sound. The
 * subscription taken in OnEnable leads to Click, which notifies the listeners and then asks the
 * sound controller for its effects player.
 */
#include "game/menus/UIButton.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/ui/Button.h"
#include "game/sound/SFXController.h"
#include "game/sound/SoundController.h"

namespace game {

void UIButton::Describe(engine::TypeBuilder<UIButton>&) {}

// The sound is optional: while this pointer is null, Click still raises OnClick and only skips the
// tap.
void UIButton::Inject(engine::Injector& in) { in.TryGet(soundController_); }

void UIButton::OnEnable() {
  auto* button = GetGameObject()->GetComponent<engine::Button>();
  if (button == nullptr) {
    engine::Log::Error("UIButton on {} needs a Button on the same object", GetGameObject()->Path());
    return;
  }
  buttonClick_ = button->OnClick.Subscribe([this] { Click(); });
}

void UIButton::OnDisable() { buttonClick_.Reset(); }

void UIButton::Click() {
  OnClick.Raise();
  if (SFXController* sfx = soundController_ ? soundController_->GetSFXController() : nullptr)
    sfx->PlayButtonTap();
}

}  // namespace game
