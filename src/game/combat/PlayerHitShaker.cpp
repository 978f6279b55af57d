/*
 * Starts a shake for each damage event of the player and each cargo removal. Both subscriptions
 * lead to Shake, which runs the shaker's routine on this component, not on the shaker.
 */
#include "game/combat/PlayerHitShaker.h"

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "game/combat/ObjectShaker.h"
#include "game/combat/Player.h"
#include "game/passengers/CargoController.h"

namespace game {

void PlayerHitShaker::Describe(engine::TypeBuilder<PlayerHitShaker>& t) {
  t.Field("objectShaker", &PlayerHitShaker::objectShaker)
      .Field("shakeDuration", &PlayerHitShaker::shakeDuration, 0.0f, 0.5f);
}

void PlayerHitShaker::Inject(engine::Injector& in) {
  in.Get(cargoController);
  in.Get(player);
}

void PlayerHitShaker::Start() {
  // Each source is checked separately, so a missing one leaves the other working.
  if (player) damagedLink_ = player->OnDamaged.Subscribe([this] { Shake(); });
  if (cargoController) removedLink_ = cargoController->OnCargoRemoved.Subscribe([this] { Shake(); });
}

void PlayerHitShaker::Shake() {
  if (ObjectShaker* shaker = objectShaker.Get(); shaker && IsActiveAndEnabled())
    StartRoutine(shaker->ShakeAsync(shakeDuration));
}

}  // namespace game
