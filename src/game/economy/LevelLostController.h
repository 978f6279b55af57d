#pragma once
// The loss sequence of a level. A game scene service (single). The ship is already destroyed when
// it runs, so nothing of the ship is stopped.
//
// LevelLostAsync, in this order: pay the level's coins (only those collected in flight: fares are
// 0 once the ship is destroyed); wait 1 s of game time (it stands still while the game is paused);
// raise OnLevelLost (the loss screen, the death counter); add one loss to the level's
// "deaths-per-level-" count; log "Level lost". The sequence runs once per level: a second call does
// nothing.
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

namespace engine {
class Injector;
}

namespace game {

class AnalyticsController;
class LevelController;
class LevelDataController;
class LevelFinisherCoinSaver;

class LevelLostController {
public:
  static constexpr float kDelayBeforeLostScreen = 1.0f;  // s of game time

  void Inject(engine::Injector& in);

  // Starts the sequence; the caller owns the routine (the level finisher runs it as its own).
  engine::Task LevelLostAsync();

  bool HasStarted() const { return hasStarted; }

  engine::Event<> OnLevelLost;

private:
  LevelFinisherCoinSaver* coinSaver = nullptr;
  LevelController* levelController = nullptr;
  LevelDataController* levelDataController = nullptr;
  AnalyticsController* analytics = nullptr;
  bool hasStarted = false;
};

}  // namespace game
