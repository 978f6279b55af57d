/*
 * Chooses the level's track once, at scene start, and hands it to the music controller, which does
 * the playing and the fade.
 */
#include "game/sound/MelodyPlayer.h"

#include <system_error>

#include "engine/assets/Reflection.h"
#include "engine/audio/MidiSongRef.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/core/GameBoot.h"
#include "game/core/LevelController.h"
#include "game/core/LevelSettings.h"
#include "game/sound/MusicController.h"
#include "game/sound/SoundController.h"

namespace game {

// Registers no fields, because the track comes from the level and not from the editor.
void MelodyPlayer::Describe(engine::TypeBuilder<MelodyPlayer>&) {}

void MelodyPlayer::Inject(engine::Injector& in) {
  in.TryGet(soundController_);
  in.TryGet(levelController_);
  in.TryGet(services_);
}

void MelodyPlayer::Start() {
  MusicController* music = soundController_ ? soundController_->GetMusicController() : nullptr;
  // Leaves before any call that would change the music.
  if (music == nullptr || levelController_ == nullptr) return;
  const LevelSettings* level = levelController_->CurrentLevel();
  if (level == nullptr) return;
  engine::MidiSongRef melody;
  // Without services there is no asset folder to search, so a named melody gives way to the
  // default track with no warning.
  if (!level->Melody().empty() && services_ != nullptr) {
    const std::filesystem::path file = services_->assetsDir / "music" / (level->Melody() + ".mid");
    // With an error code, a failed lookup counts as no file instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec))
      melody = engine::MidiSongRef{level->Melody(), file};
    else
      engine::Log::Warning("Music: the melody \"{}\" has no file; the default track plays", level->Melody());
  }
  if (melody.Empty())
    music->PlayDefaultTrack();
  else
    music->PlayTrack(melody, level->MelodyOffset());
  music->FadeIn();
}

}  // namespace game
