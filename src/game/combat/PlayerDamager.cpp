/*
 * Turns each cargo removal into a delayed hit: the subscription made in Start launches a routine
 * that damages the player after a one-frame wait.
 */
#include "game/combat/PlayerDamager.h"

#include "engine/di/Injector.h"
#include "engine/tasks/FrameAsync.h"
#include "game/combat/Player.h"
#include "game/passengers/CargoController.h"

namespace game {

void PlayerDamager::Inject(engine::Injector& in) {
  in.Get(player);
  in.Get(cargoController);
}

void PlayerDamager::Start() {
  if (!cargoController) return;
  removedLink_ = cargoController->OnCargoRemoved.Subscribe([this] {
    // A removal that arrives while this component is inactive is dropped, not queued.
    if (IsActiveAndEnabled()) StartRoutine(DamagePlayerAsync());
  });
}

engine::Task PlayerDamager::DamagePlayerAsync() {
  co_await engine::FrameAsync::WaitForNextFrame();
  if (player) player->TakeDamage();
}

}  // namespace game
