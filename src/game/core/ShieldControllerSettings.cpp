/*
 * Describes the shield duration to reflection under its field name, bounded 0 to 120.
 */
#include "game/core/ShieldControllerSettings.h"

#include "engine/assets/Reflection.h"

namespace game {

void ShieldControllerSettings::Describe(engine::TypeBuilder<ShieldControllerSettings>& t) {
  t.Field("duration", &ShieldControllerSettings::duration, 0, 120);
}

}  // namespace game
