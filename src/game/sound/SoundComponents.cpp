/*
 * Ties each sound component class to a string key in the given registry, so that data can refer to
 * the class by name. The keys equal the class names, but they are separate strings: changing one
 * breaks data that still uses the old key.
 */
#include "game/sound/SoundComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/sound/GameSFXPlayer.h"
#include "game/sound/MelodyPlayer.h"
#include "game/sound/MusicController.h"
#include "game/sound/SFXController.h"
#include "game/sound/SoundController.h"
#include "game/sound/SoundOptions.h"
#include "game/sound/TransitionScreenSoundPlayer.h"

namespace game {

void RegisterSoundComponents(engine::ComponentRegistry& registry) {
  registry.Register<SoundController>("SoundController");
  registry.Register<MusicController>("MusicController");
  registry.Register<SFXController>("SFXController");
  registry.Register<GameSFXPlayer>("GameSFXPlayer");
  registry.Register<MelodyPlayer>("MelodyPlayer");
  registry.Register<TransitionScreenSoundPlayer>("TransitionScreenSoundPlayer");
  registry.Register<SoundOptions>("SoundOptions");
}

}  // namespace game
