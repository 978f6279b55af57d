#pragma once
// Scene fields may name a scene by its name ("Game") or by its asset path
// ("assets/scenes/Game.json"); the scene manager loads by name.
#include <string>

namespace game {

class ScenePaths {
public:
  // "assets/scenes/Game.json" -> "Game"; a plain name is returned as it is.
  static std::string NameOf(const std::string& scenePath);
};

}  // namespace game
