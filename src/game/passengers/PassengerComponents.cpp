#include "game/passengers/PassengerComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/combat/PlayerSpaceObject.h"
#include "game/passengers/Cargo.h"
#include "game/passengers/CargoController.h"
#include "game/passengers/CargoRow.h"
#include "game/passengers/LostCargoCounter.h"

namespace game {

void RegisterPassengerComponents(engine::ComponentRegistry& r) {
  r.Register<Cargo, PlayerSpaceObject>("Cargo");
  r.Register<CargoRow>("CargoRow");
  r.Register<CargoController>("CargoController");
  r.Register<LostCargoCounter>("LostCargoCounter");
}

}  // namespace game
