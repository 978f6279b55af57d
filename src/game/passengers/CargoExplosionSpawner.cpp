/*
 * Links each passenger's killed event to an explosion at that passenger's position.
 */
#include "game/passengers/CargoExplosionSpawner.h"

#include "engine/core/Transform.h"
#include "engine/di/Injector.h"
#include "game/passengers/Cargo.h"
#include "game/passengers/CargoController.h"

namespace game {

void CargoExplosionSpawner::Inject(engine::Injector& in) { in.Get(cargoController); }

void CargoExplosionSpawner::Start() {
  if (cargoController) {
    // Passengers seated at boarding raised no OnCargoAdded, so they are collected here; the
    // subscription then covers later pick-ups.
    for (Cargo* c : cargoController->GetAllCargos()) Watch(c);
    addedLink_ = cargoController->OnCargoAdded.Subscribe([this](Cargo* c) { Watch(c); });
  }
  ExplosionSpawner::Start();
}

void CargoExplosionSpawner::Watch(Cargo* cargo) {
  if (!cargo) return;
  // The position can still be read in the handler because a killed passenger's deletion waits for
  // the end of the frame.
  killedLinks_.push_back(
      cargo->OnCargoDestroyed.Subscribe([this](Cargo* c) { AddExplosionAtPosition(c->transform().Position()); }));
}

}  // namespace game
