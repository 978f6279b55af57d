/*
 * Runs a countdown that keeps the shield collider and the invulnerability state in step.
 * ActivateShield fills the timer and switches both on, Update drains it by frame time, and
 * DeactivateShield switches both off. The duration is read at activation, so changing the settings
 * later leaves a running countdown alone.
 */
#include "game/combat/ShieldController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/Injector.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/combat/InvulnerabilityController.h"

namespace game {

void ShieldController::Describe(engine::TypeBuilder<ShieldController>& t) {
  t.Field("shieldCollider", &ShieldController::shieldCollider);
}

void ShieldController::Inject(engine::Injector& in) {
  in.Get(settings);
  in.Get(invulnerabilityController);
}

int ShieldController::Duration() const { return settings ? settings->Duration() : 0; }

// Puts the collider and the invulnerability into the off state, whatever the scene had set for
// them.
void ShieldController::Start() { DeactivateShield(); }

void ShieldController::ActivateShield() {
  if (Duration() <= 0) {
    engine::Log::Warning(
        "The shield lasts {} s; set a positive ShieldSettings "
        "duration to get a shield",
        Duration());
    return;
  }
  // Assigned rather than added: a pickup with 2 s left of a 5 s shield gives 5 s, not 7.
  remainingDuration = static_cast<float>(Duration());
  isShieldActive = true;
  if (auto* collider = shieldCollider.Get()) collider->SetEnabled(true);
  if (invulnerabilityController) invulnerabilityController->MakeInvulnerable();
}

void ShieldController::Update() {
  if (!isShieldActive) return;
  remainingDuration -= GetRuntime()->GetTime().DeltaTime();
  if (remainingDuration <= 0) DeactivateShield();
}

void ShieldController::DeactivateShield() {
  isShieldActive = false;
  if (auto* collider = shieldCollider.Get()) collider->SetEnabled(false);
  if (invulnerabilityController) invulnerabilityController->MakeVulnerable();
}

}  // namespace game
