/*
 * Runs the loss as one coroutine over services that Inject must have supplied beforehand. The
 * coins are paid before the wait, so they are credited by the time OnLevelLost is raised.
 */
#include "game/economy/LevelLostController.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/tasks/FrameAsync.h"
#include "game/analytics/AnalyticsController.h"
#include "game/core/LevelController.h"
#include "game/core/LevelDataController.h"
#include "game/economy/LevelFinisherCoinSaver.h"

namespace game {

void LevelLostController::Inject(engine::Injector& in) {
  in.Get(coinSaver);
  in.Get(levelController);
  in.Get(levelDataController);
  // Optional: the pointer may stay null, hence the check before LevelFailed.
  in.TryGet(analytics);
}

engine::Task LevelLostController::LevelLostAsync() {
  if (hasStarted) co_return;
  // Set before the wait, so a call made during the delay already ends at the check above.
  hasStarted = true;

  coinSaver->AddLoseCoins();
  co_await engine::FrameAsync::DelayAsync(kDelayBeforeLostScreen);
  OnLevelLost.Raise();
  // A game scene opened on its own has no level to count the loss for.
  if (levelController->CurrentLevel() != nullptr) {
    levelDataController->IncreaseDeaths(levelController->CurrentLevelIndex());
    if (analytics != nullptr) analytics->LevelFailed(levelController->CurrentLevelIndex());
  }
  engine::Log::Info("Level lost");
}

}  // namespace game
