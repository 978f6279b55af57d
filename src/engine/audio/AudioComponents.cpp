/*
 * Binds each audio component class to the string the registry knows it by, one call per type.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicPlayerDemo.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Register<AudioSource>("AudioSource");
  registry.Register<MusicPlayerDemo>("MusicPlayerDemo");
}

}  // namespace engine
