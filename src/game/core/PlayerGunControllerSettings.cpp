/*
 * Registers the two fire-rate fields with the reflection builder, each under its member name and
 * with bounds of 0 to 60.
 */
#include "game/core/PlayerGunControllerSettings.h"

#include "engine/assets/Reflection.h"

namespace game {

void PlayerGunControllerSettings::Describe(engine::TypeBuilder<PlayerGunControllerSettings>& t) {
  t.Field("defaultFireRate", &PlayerGunControllerSettings::defaultFireRate, 0.0f, 60.0f)
      .Field("bonusFireRatePerUpgrade", &PlayerGunControllerSettings::bonusFireRatePerUpgrade, 0.0f, 60.0f);
}

}  // namespace game
