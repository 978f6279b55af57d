#pragma once
// Scene look-ups by asset path.
#include <string_view>

namespace engine {

class SceneManager;

class SceneUtils {
public:
  // True when a currently loaded scene is the scene at `scenePath` ("assets/scenes/Map.json"); the
  // scene's name ("Map") is accepted too.
  static bool IsSceneLoaded(SceneManager& scenes, std::string_view scenePath);
};

}  // namespace engine
