/*
 * Registers a glow's editable fields; the duration range includes 0, so code that divides by it
 * must handle that.
 */
#include "game/combat/HeatableGun.h"

#include "engine/assets/Reflection.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void HeatableGun::Describe(engine::TypeBuilder<HeatableGun>& t) {
  t.Field("sprite", &HeatableGun::sprite)
      .Field("maxAlpha", &HeatableGun::maxAlpha, 0.0f, 1.0f)
      .Field("heatUpDuration", &HeatableGun::heatUpDuration, 0.0f, 2.0f);
}

}  // namespace game
