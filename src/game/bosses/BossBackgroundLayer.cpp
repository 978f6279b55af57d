/*
 * Ties each editor-set field to the string name it is described under; the class has no other
 * behaviour of its own.
 */
#include "game/bosses/BossBackgroundLayer.h"

#include "engine/assets/Reflection.h"
#include "game/bosses/BossBackgroundLayerPart.h"

namespace game {

void BossBackgroundLayer::Describe(engine::TypeBuilder<BossBackgroundLayer>& t) {
  t.Field("verticalSpeed", &BossBackgroundLayer::verticalSpeed)
      .Field("stretchModifier", &BossBackgroundLayer::stretchModifier)
      .Field("delay", &BossBackgroundLayer::delay)
      .Field("layers", &BossBackgroundLayer::layers);
}

}  // namespace game
