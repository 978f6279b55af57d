/*
 * Passes the store and the renderer options on to the music and effects controllers and then
 * starts both. Configure and OnEnable may come in either order; configured_ holds the start back
 * until the settings are in place, and initialized_ lets it happen once.
 */
#include "game/sound/SoundController.h"

#include "engine/assets/Reflection.h"
#include "engine/audio/MusicPlayerDemo.h"
#include "engine/di/Injector.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameBoot.h"
#include "game/sound/MusicController.h"
#include "game/sound/SFXController.h"

namespace game {

void SoundController::Describe(engine::TypeBuilder<SoundController>& t) {
  t.Field("musicController", &SoundController::musicController)
      .Field("sfxController", &SoundController::sfxController);
}

void SoundController::Inject(engine::Injector& in) {
  engine::KeyValueStore* store = nullptr;
  EngineServices* services = nullptr;
  in.Get(store);
  // Optional: with services left null, the cache folder stays as MusicOptions() set it.
  in.TryGet(services);
  Configure(*store, services);
}

void SoundController::Configure(engine::KeyValueStore& store, const EngineServices* services) {
  // NF_SOUNDFONT picks the SoundFont as for every other music player of the engine.
  engine::MidiMusic::Options options = engine::MusicPlayerDemo::MusicOptions();
  if (services != nullptr) options.cacheDir = services->musicCacheDir;
  if (musicController) musicController->Configure(store, options);
  // No random source is passed, so the effects controller draws from its own generator.
  if (sfxController) sfxController->Configure(store);
  configured_ = true;
  // Makes up for an earlier OnEnable, which did nothing while configured_ was false.
  if (IsActiveAndEnabled()) InitControllers();
}

void SoundController::OnEnable() {
  if (configured_) InitControllers();
}

void SoundController::InitControllers() {
  if (initialized_) return;
  initialized_ = true;
  if (musicController) musicController->Init();
  if (sfxController) sfxController->Init();
}

}  // namespace game
