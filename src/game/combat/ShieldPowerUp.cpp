/*
 * Supplies the collection step that PowerUp runs once, passing the pickup to a shared service
 * before hiding itself.
 */
#include "game/combat/ShieldPowerUp.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "game/combat/CollectibleController.h"

namespace game {

void ShieldPowerUp::Describe(engine::TypeBuilder<ShieldPowerUp>&) {}

void ShieldPowerUp::Inject(engine::Injector& in) { in.TryGet(collectibleController); }

void ShieldPowerUp::Collect() {
  if (collectibleController) collectibleController->PickupShield();
  // Runs even without a controller, so the pickup still disappears.
  GetGameObject()->SetActive(false);
}

}  // namespace game
