/*
 * Sets the fire rate of the permanent guns once, at start, and runs a countdown for the extra
 * power-up guns. ActivatePowerUp fills powerUpTime and Update drains it; the frame that brings it
 * to zero or below switches the power-up guns off and raises PowerupDeactivated.
 */
#include "game/combat/PlayerGunController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/Injector.h"
#include "game/combat/Gun.h"
#include "game/upgrades/IUpgradeRetriever.h"

namespace game {

void PlayerGunController::Describe(engine::TypeBuilder<PlayerGunController>& t) {
  t.Field("guns", &PlayerGunController::guns).Field("powerUpGunsParent", &PlayerGunController::powerUpGunsParent);
}

void PlayerGunController::Inject(engine::Injector& in) {
  in.Get(upgradeController);
  in.Get(settings);
}

void PlayerGunController::Start() {
  if (!guns.empty()) {
    if (Gun* first = guns[0].Get()) firstGunFired_ = first->OnBulletFired.Subscribe([this] { OnBulletFired.Raise(); });
  }
  // Done before the injection check, so the power-up guns start switched off even when the
  // settings are missing.
  if (engine::GameObject* parent = powerUpGunsParent.Get()) parent->SetActive(false);
  if (!settings || !upgradeController) {
    engine::Log::Error("The gun controller {} was not injected with its settings and upgrades; the guns keep their rates",
                       gameObject().Path());
    return;
  }
  // With a default of 2, a bonus of 0.5 and weapon level 3 the rate is 2 + 0.5 x 3 = 3.5.
  const float rate = settings->DefaultFireRate() +
                     settings->BonusFireRatePerUpgrade() * static_cast<float>(upgradeController->GetItemValue(UpgradableItemType::Weapon));
  for (auto& g : guns)
    if (Gun* gun = g.Get()) gun->SetFireRate(rate);
}

void PlayerGunController::Update() {
  // Zero or less means no power-up is running; this keeps the deactivation below from repeating
  // every frame.
  if (powerUpTime <= 0) return;
  powerUpTime -= GetRuntime()->GetTime().DeltaTime();
  if (powerUpTime > 0) return;
  if (engine::GameObject* parent = powerUpGunsParent.Get()) parent->SetActive(false);
  PowerupDeactivated.Raise();
}

void PlayerGunController::ActivatePowerUp() {
  // Assigned, not added: with 2 s left a new power-up gives 5 s, not 7. PowerupActivated is then
  // raised again with no PowerupDeactivated in between.
  powerUpTime = kPowerUpDuration;
  if (engine::GameObject* parent = powerUpGunsParent.Get()) parent->SetActive(true);
  PowerupActivated.Raise();
}

void PlayerGunController::EnableGuns() { SetGunsSpawning(true); }
void PlayerGunController::DisableGuns() { SetGunsSpawning(false); }

void PlayerGunController::SetGunsSpawning(bool spawn) {
  for (auto& g : guns)
    if (Gun* gun = g.Get()) gun->SetIsSpawnBullets(spawn);
}

}  // namespace game
