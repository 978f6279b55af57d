/*
 * Carries the music position across scene changes: the event before a level loads stores it and
 * starts a fade-out, and the menu event passes it to TryPlayMenuTrack and clears it.
 */
#include "game/sound/MenuMelodyPlayer.h"

#include "engine/di/Injector.h"
#include "game/core/SceneController.h"
#include "game/sound/MusicController.h"
#include "game/sound/SoundController.h"

namespace game {

void MenuMelodyPlayer::Inject(engine::Injector& in) {
  in.Get(sceneController_);
  in.TryGet(soundController_);
}

void MenuMelodyPlayer::Initialize() {
  if (sceneController_ == nullptr) return;
  toGame_ = sceneController_->OnPreTransitionToGame.Subscribe([this] { OnPreTransitionToGame(); });
  toMenu_ = sceneController_->OnTransitionToMenu.Subscribe([this] { OnTransitionToMenu(); });
}

void MenuMelodyPlayer::OnPreTransitionToGame() {
  MusicController* music = soundController_ ? soundController_->GetMusicController() : nullptr;
  if (music == nullptr) return;
  // Read before FadeOut, which can stop the source within the call.
  lastMenuMelodyOffset_ = music->TimePlaying();
  music->FadeOut();
}

void MenuMelodyPlayer::OnTransitionToMenu() {
  MusicController* music = soundController_ ? soundController_->GetMusicController() : nullptr;
  if (music == nullptr) return;
  music->TryPlayMenuTrack(lastMenuMelodyOffset_);
  // Cleared even when the menu track was already current and the offset went unused.
  lastMenuMelodyOffset_ = 0.0f;
}

}  // namespace game
