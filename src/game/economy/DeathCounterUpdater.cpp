/*
 * Start needs both injected pointers and hooks two handlers to one event; counting is subscribed
 * ahead of logging so that the logged number can include the loss that has just happened.
 */
#include "game/economy/DeathCounterUpdater.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/core/IDeathCounter.h"
#include "game/economy/LevelLostController.h"

namespace game {

void DeathCounterUpdater::Inject(engine::Injector& in) {
  in.Get(deathCounter);
  in.Get(levelLostController);
}

void DeathCounterUpdater::Start() {
  addDeath_ = levelLostController->OnLevelLost.Subscribe([this] { deathCounter->AddDeath(); });
  logDeaths_ = levelLostController->OnLevelLost.Subscribe(
      [this] { engine::Log::Warning("Deaths: {0}", deathCounter->Count()); });
}

}  // namespace game
