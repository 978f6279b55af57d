#pragma once
// The level's wave timeline, one per level scene. At start it switches every listed wave off; from
// then on its clock runs with the scaled frame time (so the game pauser freezes it) unless Pause()
// holds it, and each wave is switched on, once, in the first frame in which the clock has reached
// its delay. Fired entries are removed, so the list only shrinks. Waves falling due in the same frame
// are switched on last-listed first.
//
// Pause() / Resume() are for scene bindings (animation events, buttons); no game code calls them.
#include <vector>

#include "engine/core/Component.h"
#include "game/enemies/WaveEnable.h"

namespace game {

class WaveEnabler : public engine::Component {
public:
  std::vector<WaveEnable> wavesToEnable;
  float currentTime = 0;  // s of running (unpaused) level time
  bool isPaused = false;

  static void Describe(engine::TypeBuilder<WaveEnabler>& t) {
    t.Field("wavesToEnable", &WaveEnabler::wavesToEnable);
  }

  void Pause() { isPaused = true; }
  void Resume() { isPaused = false; }

  void Start() override;
  void Update() override;
};

}  // namespace game
