/*
 * Registers the rainbow requirement with the reflection builder, with bounds of 0 to 1000.
 */
#include "game/core/RainbowControllerSettings.h"

#include "engine/assets/Reflection.h"

namespace game {

void RainbowControllerSettings::Describe(engine::TypeBuilder<RainbowControllerSettings>& t) {
  t.Field("rainbowsRequired", &RainbowControllerSettings::rainbowsRequired, 0, 1000);
}

}  // namespace game
