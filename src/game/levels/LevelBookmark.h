#pragma once
// A bookmark (--wave NAME|N): the level it applies to and the wave that level starts at. Every load
// of that level in the run leaves out the waves before it and takes their time off the level's
// clock (the wave timeline's delays and the level finisher's time limit); the ship and its
// passengers start as at the level's start. Resolved once at start-up by LevelSceneBuilder and
// bound in the application container; an inactive bookmark changes nothing.
#include <cstddef>
#include <string>

namespace game {

struct LevelBookmark {
  std::string level;     // "Level-1"; empty: no bookmark
  std::string wave;      // the wave's name
  size_t waveIndex = 0;  // its index in the level file
  int cutSeconds = 0;    // its start time: seconds taken off the level's clock

  bool AppliesTo(const std::string& levelName) const { return !level.empty() && level == levelName; }
};

}  // namespace game
