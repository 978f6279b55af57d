/*
 * Start takes the removal event from the injected controller, so injection has to come first;
 * without a controller nothing is counted.
 */
#include "game/passengers/LostCargoCounter.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/di/DiError.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "game/core/CargoRemovedSignal.h"
#include "game/passengers/CargoController.h"
#include "game/passengers/ICargoDataController.h"

namespace game {

void LostCargoCounter::Inject(engine::Injector& in) {
  in.Get(cargoController);
  in.Get(cargoDataController);
  in.Get(signalBus);
}

void LostCargoCounter::Start() {
  if (cargoController) removedLink_ = cargoController->OnCargoRemoved.Subscribe([this] { CargoRemoved(); });
}

void LostCargoCounter::CargoRemoved() {
  // Fired before the record is raised, and also when there are no records to raise.
  if (signalBus) signalBus->Fire(CargoRemovedSignal{});
  if (!cargoDataController) return;
  // Dereferencing inside typeid gives the concrete class bound at run time; a null pointer would
  // throw here, hence the check above.
  engine::Log::Debug("Cargo data controller: {0}", engine::DiError::TypeName(typeid(*cargoDataController)));
  cargoDataController->AddCargoDestroyed();
}

}  // namespace game
