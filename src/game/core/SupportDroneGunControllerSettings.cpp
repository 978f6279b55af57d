/*
 * Describes both fire-rate fields by name, each bounded 0 to 60; the bounds cover each field
 * alone, not the rate they add up to.
 */
#include "game/core/SupportDroneGunControllerSettings.h"

#include "engine/assets/Reflection.h"

namespace game {

void SupportDroneGunControllerSettings::Describe(engine::TypeBuilder<SupportDroneGunControllerSettings>& t) {
  t.Field("defaultFireRate", &SupportDroneGunControllerSettings::defaultFireRate, 0.0f, 60.0f)
      .Field("bonusFireRatePerUpgrade", &SupportDroneGunControllerSettings::bonusFireRatePerUpgrade, 0.0f, 60.0f);
}

}  // namespace game
