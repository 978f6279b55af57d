/*
 * Describes the passenger-row settings by field name, each with its range; personsPerCargo starts
 * at 1, while the other two may be 0.
 */
#include "game/core/CargoControllerSettings.h"

#include "engine/assets/Reflection.h"

namespace game {

void CargoControllerSettings::Describe(engine::TypeBuilder<CargoControllerSettings>& t) {
  t.Field("defaultCargoCount", &CargoControllerSettings::defaultCargoCount, 0, 100)
      .Field("personsPerCargo", &CargoControllerSettings::personsPerCargo, 1, 1000)
      .Field("coinsPerCargoOverCapacity", &CargoControllerSettings::coinsPerCargoOverCapacity, 0, 100000);
}

}  // namespace game
