/*
 * Supplies the collection step that PowerUp runs once, healing the player and then hiding itself.
 */
#include "game/combat/RegenPowerUp.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "game/combat/Player.h"
#include "game/story/PlayerUI.h"

namespace game {

void RegenPowerUp::Describe(engine::TypeBuilder<RegenPowerUp>&) {}

void RegenPowerUp::Inject(engine::Injector& in) {
  in.TryGet(player);
  in.TryGet(playerUi);
}

void RegenPowerUp::Collect() {
  if (player) player->AddHealth();  // AddHealth adds nothing at MaxHealth
  // Runs after AddHealth, so the redraw follows the health change.
  if (playerUi) playerUi->UpdateHealthbar();
  GetGameObject()->SetActive(false);
}

}  // namespace game
