#pragma once
// What a level scene expanded from a level file knows about its waves, on the object of its
// WaveEnabler: the level's name, the waves it holds in time order, the waves a bookmark (--wave)
// left out, and the seconds taken off the level's clock for them. The play scripts' wait_wave step
// asks it, through Query, whether a wave has started.
//
// Written by the level expander; read-only at run time.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneManager;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelTimeline : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<LevelTimeline>& t);

  std::string level;                      // the level's name ("Level-1")
  std::vector<std::string> waves;         // the waves of this scene, in time order
  std::vector<std::string> skippedWaves;  // left out by a bookmark
  int cutSeconds = 0;                     // s of the level's clock the skipped waves took

  enum class WaveState {
    NoLevel,  // no level scene from a level file is loaded
    Unknown,  // the loaded level has no wave of that name
    Pending,  // not switched on yet
    Started,  // switched on
    Skipped,  // left out by the bookmark
  };
  // The state of `wave` in the most recently loaded level scene; `waveNames` receives the level's
  // wave names (for messages) when given.
  static WaveState Query(engine::SceneManager& scenes, std::string_view wave,
                         std::string* waveNames = nullptr);
};

}  // namespace game
