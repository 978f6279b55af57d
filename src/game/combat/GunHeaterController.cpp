/*
 * Passes heat and cool orders to the heaters of a list, skipping references that resolve to null.
 * The calls return at once, since the glow itself changes in each heater's own Update.
 */
#include "game/combat/GunHeaterController.h"

#include "engine/assets/Reflection.h"
#include "game/combat/GunHeater.h"

namespace game {

void GunHeaterController::Describe(engine::TypeBuilder<GunHeaterController>& t) {
  t.Field("leftGunHeaters", &GunHeaterController::leftGunHeaters)
      .Field("centerGunHeaters", &GunHeaterController::centerGunHeaters)
      .Field("rightGunHeaters", &GunHeaterController::rightGunHeaters);
}

void GunHeaterController::HeatUpGuns(const HeaterList& heaters) {
  for (auto& h : heaters)
    if (GunHeater* heater = h.Get()) heater->HeatGuns();
}

void GunHeaterController::CoolDownGuns(const HeaterList& heaters) {
  for (auto& h : heaters)
    if (GunHeater* heater = h.Get()) heater->CoolDownGuns();
}

// Needs no record of which side is hot: a heater whose glows are already at 0 ends its change in
// its next Update.
void GunHeaterController::CoolDownAllGuns() {
  CoolDownGuns(leftGunHeaters);
  CoolDownGuns(rightGunHeaters);
  CoolDownGuns(centerGunHeaters);
}

}  // namespace game
