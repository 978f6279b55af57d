/*
 * Judges, pays and saves a win in one coroutine that is suspended while the fly-out plays. Events
 * before and during the level feed it through two flags: a removed passenger sets
 * wasCargoDestroyed, and the rainbow flag is set from outside. What comes before the await is
 * settled when the win starts; what comes after it sees the state at the end of the fly-out.
 */
#include "game/economy/LevelWonController.h"

#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObjectUtils.h"
#include "game/combat/IStoppable.h"
#include "game/combat/InvulnerabilityController.h"
#include "game/core/LevelController.h"
#include "game/core/LevelWonSignal.h"
#include "game/economy/LevelFinisherAnimator.h"
#include "game/economy/LevelFinisherCoinSaver.h"
#include "game/economy/ObjectiveTarget.h"
#include "game/passengers/CargoController.h"
#include "game/passengers/ICargoDataController.h"

namespace game {

void LevelWonController::Inject(engine::Injector& in) {
  in.TryGet(cargoController);
  in.Get(cargoDataController);
  in.Get(signalBus);
  in.GetAll(stoppables);
  in.Get(levelFinisherAnimator);
  in.Get(invulnerabilityController);
  in.Get(coinSaver);
  in.Get(levelController);
  in.Get(scenes);
}

void LevelWonController::Initialize() {
  if (cargoController != nullptr)
    cargoRemoved_ = cargoController->OnCargoRemoved.Subscribe([this] { wasCargoDestroyed = true; });
}

bool LevelWonController::AreAllObjectiveTargetsDestroyed() const {
  for (const ObjectiveTarget* target : engine::SceneObjectUtils::FindObjectsOfTypeAll<ObjectiveTarget>(*scenes))
    if (!target->WasDestroyed()) return false;
  return true;
}

engine::Task LevelWonController::LevelWonAsync() {
  if (hasStarted) co_return;
  hasStarted = true;

  signalBus->Fire<LevelWonSignal>();
  // With a passenger lost and all marks destroyed this gives 1 + 0 + 1 = 2. Counted before the
  // fly-out, so a passenger removed during it costs no star.
  stars = 1 + (wasCargoDestroyed ? 0 : 1) + (AreAllObjectiveTargetsDestroyed() ? 1 : 0);
  for (IStoppable* stoppable : stoppables) stoppable->StopExecuting();
  invulnerabilityController->MakePermanentlyInvulnerable();
  const bool campaignLevel = !levelController->IsIntroLevel();
  if (campaignLevel) {
    coinSaver->AddVictoryCoins(stars == 3);
    if (cargoController != nullptr) {
      cargoDataController->AddCargosDeliveredEconomy(cargoController->GetEconomyCargoCount());
      cargoDataController->AddCargosDeliveredFirstClass(cargoController->GetFirstClassCargoCount());
    }
  }
  co_await levelFinisherAnimator->AnimateAsync();
  // The rainbow flag is read only now, so one set during the fly-out still counts.
  levelController->LevelWon(stars, wasRainbowCollected);
  OnLevelWon.Raise();
}

}  // namespace game
