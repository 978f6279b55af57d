/*
 * Describes the list of comic thresholds by name, without giving a range for its entries.
 */
#include "game/core/ComicsControllerSettings.h"

#include "engine/assets/Reflection.h"

namespace game {

void ComicsControllerSettings::Describe(engine::TypeBuilder<ComicsControllerSettings>& t) {
  t.Field("cargosToTriggerPillComics", &ComicsControllerSettings::cargosToTriggerPillComics);
}

}  // namespace game
