#pragma once
// The win sequence of a level and its stars. A game scene service (single, interfaces and self);
// the level-end installer hands it exactly the stoppables to freeze (ship movement and ship guns;
// the drone's guns join them with the drone).
//
// Stars: 1 for the win, +1 when no passenger was removed (killed or lost) during the level, +1 when
// every objective mark in the loaded scenes (inactive ones included) reports its enemy destroyed;
// a level without marks passes that test. Always 1..3.
//
// LevelWonAsync, in this order: fire LevelWonSignal; count the stars; StopExecuting() on each
// stoppable; make the ship invulnerable for the rest of the level (a shield running out during the
// fly-out must not make it hittable again); pay the level's coins (the all-star bonus with three
// stars); add the passengers on board to the all-time delivered totals; await the fly-out; save
// the win (LevelController::LevelWon); raise OnLevelWon. The sequence runs once per level: a second
// call does nothing. In the intro level nothing is paid or added (it is flown outside the campaign
// with a fully upgraded ship); LevelWon saves nothing there either.
//
// Lifecycle: Initialize() joins the rows' OnCargoRemoved; the subscription lives with the service.
#include <vector>

#include "engine/core/Event.h"
#include "engine/di/IInitializable.h"
#include "engine/di/TypeList.h"
#include "engine/tasks/Task.h"

namespace engine {
class Injector;
class SceneManager;
class SignalBus;
}  // namespace engine

namespace game {

class CargoController;
class ICargoDataController;
class IStoppable;
class InvulnerabilityController;
class LevelController;
class LevelFinisherAnimator;
class LevelFinisherCoinSaver;

class LevelWonController : public engine::IInitializable {
public:
  using Interfaces = engine::TypeList<engine::IInitializable>;

  void Inject(engine::Injector& in);
  void Initialize() override;

  // Starts the sequence; the caller owns the routine (the level finisher runs it as its own).
  engine::Task LevelWonAsync();

  int Stars() const { return stars; }
  bool WasRainbowCollected() const { return wasRainbowCollected; }
  void SetWasRainbowCollected(bool collected) { wasRainbowCollected = collected; }
  bool WasCargoDestroyed() const { return wasCargoDestroyed; }
  bool HasStarted() const { return hasStarted; }

  // True when every ObjectiveTarget of the loaded scenes, inactive ones included, was destroyed.
  bool AreAllObjectiveTargetsDestroyed() const;

  engine::Event<> OnLevelWon;

private:
  CargoController* cargoController = nullptr;           // none in scenes without passenger rows
  ICargoDataController* cargoDataController = nullptr;  // the intro level substitutes its own
  engine::SignalBus* signalBus = nullptr;
  std::vector<IStoppable*> stoppables;
  LevelFinisherAnimator* levelFinisherAnimator = nullptr;
  InvulnerabilityController* invulnerabilityController = nullptr;
  LevelFinisherCoinSaver* coinSaver = nullptr;
  LevelController* levelController = nullptr;
  engine::SceneManager* scenes = nullptr;

  int stars = 1;
  bool wasRainbowCollected = false;
  bool wasCargoDestroyed = false;
  bool hasStarted = false;
  engine::Subscription cargoRemoved_;
};

}  // namespace game
