/*
 * Switches whole groups of guns on or off, with every group call going through the one helper,
 * SetGuns.
 */
#include "game/bosses/BossGunController.h"

#include "engine/assets/Reflection.h"
#include "game/combat/Gun.h"

namespace game {

void BossGunController::Describe(engine::TypeBuilder<BossGunController>& t) {
  t.Field("leftGuns", &BossGunController::leftGuns)
      .Field("rightGuns", &BossGunController::rightGuns)
      .Field("centerGuns", &BossGunController::centerGuns);
}

void BossGunController::Start() { DisableAllGuns(); }

void BossGunController::DisableAllGuns() {
  DisableLeftGuns();
  DisableRightGuns();
  DisableCenterGuns();
}

// Missing guns are skipped. A gun listed in two groups follows whichever call came last.
void BossGunController::SetGuns(const GunList& guns, bool spawning) {
  for (const auto& ref : guns)
    if (Gun* gun = ref.Get()) gun->SetIsSpawnBullets(spawning);
}

}  // namespace game
