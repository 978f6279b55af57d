#pragma once
// Registers the audio component types ("AudioSource", "MusicPlayerDemo") for scene and prefab
// files.
namespace engine {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
