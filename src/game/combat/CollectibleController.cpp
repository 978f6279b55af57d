/*
 * Passes the shield pick-up on to the ship's shield; with no shield controller injected, the
 * pick-up is only logged.
 */
#include "game/combat/CollectibleController.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/combat/ShieldController.h"

namespace game {

void CollectibleController::Inject(engine::Injector& in) { in.TryGet(shieldController); }

void CollectibleController::PickupShield() {
  if (shieldController) shieldController->ActivateShield();
  engine::Log::Info("Shield picked up");
}

}  // namespace game
