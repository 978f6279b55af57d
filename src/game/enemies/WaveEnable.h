#pragma once
// One entry of a level's wave timeline: a hand-placed group of objects and the whole second, counted
// from the level's first frame, at which the timeline switches it on.
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

struct WaveEnable {
  engine::Ref<engine::GameObject> waveObject;  // switched off at start, on when due
  int delay = 0;                               // whole seconds after the level starts, 0..80

  static void Describe(engine::TypeBuilder<WaveEnable>& t) {
    t.Field("waveObject", &WaveEnable::waveObject).Field("delay", &WaveEnable::delay, 0, 80);
  }
};

}  // namespace game
