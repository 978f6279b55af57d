/*
 * Collecting the power-up starts the guns' boost if a gun controller was bound, and switches the
 * pickup's object off either way.
 */
#include "game/combat/FireRatePowerUp.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "game/combat/PlayerGunController.h"

namespace game {

void FireRatePowerUp::Describe(engine::TypeBuilder<FireRatePowerUp>&) {}

// Optional: the pointer may stay null, which Collect checks.
void FireRatePowerUp::Inject(engine::Injector& in) { in.TryGet(gunController); }

void FireRatePowerUp::Collect() {
  if (gunController) gunController->ActivatePowerUp();
  GetGameObject()->SetActive(false);
}

}  // namespace game
