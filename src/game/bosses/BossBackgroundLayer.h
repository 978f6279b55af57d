#pragma once
// One layer of the boss backdrop: its tiled parts grow in height at `verticalSpeed` and, once the
// boss is announced, pulse in width by `stretchModifier`, `delay` seconds out of phase with the
// announcement. The backdrop controller does the work; the layer holds the numbers.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class BossBackgroundLayerPart;

class BossBackgroundLayer : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<BossBackgroundLayer>& t);

  // Editor-set.
  float verticalSpeed = 0;    // height units per s
  float stretchModifier = 0;  // width amplitude, units
  float delay = 0;            // s after the announcement before the pulse starts
  std::vector<engine::Ref<BossBackgroundLayerPart>> layers;
};

}  // namespace game
