/*
 * Sets up the drone's guns once from two upgrade levels, then passes fire orders on to them.
 * Inject must run before Start, because missing services fall back to defaults there. StartFiring
 * and StopExecuting share SetFiring, which skips references that no longer resolve.
 */
#include "game/combat/SupportDroneGunController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/combat/Gun.h"
#include "game/upgrades/IUpgradeRetriever.h"

namespace game {

void SupportDroneGunController::Describe(engine::TypeBuilder<SupportDroneGunController>& t) {
  t.Field("guns", &SupportDroneGunController::guns);
}

void SupportDroneGunController::Inject(engine::Injector& in) {
  in.TryGet(upgradeController);
  in.TryGet(settings);
}

void SupportDroneGunController::Start() {
  const int droid = upgradeController ? upgradeController->GetItemValue(UpgradableItemType::Droid) : 0;
  const int weapon = upgradeController ? upgradeController->GetItemValue(UpgradableItemType::Weapon) : 0;
  engine::Log::Info("Droid upgrade level {0}, weapon upgrade level {1}", droid, weapon);
  // Level 0 is handled like level 1. The size check lets a list shorter than three pass.
  if (droid <= 1) {
    for (size_t i = 1; i < 3 && i < guns.size(); ++i)
      if (Gun* gun = guns[i].Get()) gun->gameObject().SetActive(false);
  }
  // At weapon level 3 the bonus is added three times. Without injected settings the weapon level
  // has no effect.
  const float rate = settings ? settings->DefaultFireRate() +
                                    settings->BonusFireRatePerUpgrade() * static_cast<float>(weapon)
                              : Settings{}.DefaultFireRate();
  for (const auto& ref : guns)
    if (Gun* gun = ref.Get()) gun->SetFireRate(rate);
}

void SupportDroneGunController::StartFiring() { SetFiring(true); }
void SupportDroneGunController::StopExecuting() { SetFiring(false); }

void SupportDroneGunController::SetFiring(bool firing) {
  for (const auto& ref : guns)
    if (Gun* gun = ref.Get()) gun->SetIsSpawnBullets(firing);
}

}  // namespace game
