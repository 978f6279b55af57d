/*
 * Describes the ship's health and immunity values to the settings reflection.
 */
#include "game/core/PlayerBaseSettings.h"

#include "engine/assets/Reflection.h"

namespace game {

void PlayerBaseSettings::Describe(engine::TypeBuilder<PlayerBaseSettings>& t) {
  // The health ranges are independent: a defaultHealth above maxHealth fits both, as that cap
  // concerns healing only.
  t.Field("defaultHealth", &PlayerBaseSettings::defaultHealth, 1, 99)
      .Field("maxHealth", &PlayerBaseSettings::maxHealth, 1, 99)
      .Field("afterHitImmunity", &PlayerBaseSettings::afterHitImmunity, 0.0f, 10.0f);
}

}  // namespace game
