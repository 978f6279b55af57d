/*
 * Plays one clip when the transition screen slides in and another when it slides out. Start finds
 * the screen and subscribes to both events, and Play looks up the effects controller each time.
 * The sound controller may therefore be set after Start; until then the events stay silent.
 */
#include "game/sound/TransitionScreenSoundPlayer.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "game/menus/TransitionScreenController.h"
#include "game/sound/SFXController.h"
#include "game/sound/SoundController.h"

namespace game {

void TransitionScreenSoundPlayer::Describe(engine::TypeBuilder<TransitionScreenSoundPlayer>& t) {
  t.Field("slideInAudio", &TransitionScreenSoundPlayer::slideInAudio)
      .Field("slideOutAudio", &TransitionScreenSoundPlayer::slideOutAudio);
}

void TransitionScreenSoundPlayer::Inject(engine::Injector& in) { in.TryGet(soundController_); }

void TransitionScreenSoundPlayer::Start() {
  TransitionScreenController* screen = gameObject().GetComponent<TransitionScreenController>();
  if (screen == nullptr) screen = TransitionScreenController::Instance();
  if (screen == nullptr) return;
  slideIn_ = screen->OnSlideIn.Subscribe([this] { Play(slideInAudio); });
  slideOut_ = screen->OnSlideOut.Subscribe([this] { Play(slideOutAudio); });
}

void TransitionScreenSoundPlayer::OnDestroy() {
  // The handlers capture this, and a screen obtained from Instance() may sit on another object and
  // outlive this one.
  slideIn_.Reset();
  slideOut_.Reset();
}

void TransitionScreenSoundPlayer::Play(const engine::AudioClipRef& clip) {
  SFXController* sfx = soundController_ ? soundController_->GetSFXController() : nullptr;
  if (sfx != nullptr) sfx->PlaySound(clip, 1.0f);
}

}  // namespace game
