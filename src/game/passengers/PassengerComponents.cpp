/*
 * Ties each passenger component class to the name that asset files use for it, stating the base
 * class where a component has one that is itself a registered type.
 */
#include "game/passengers/PassengerComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/combat/PlayerSpaceObject.h"
#include "game/enemies/ExplosionSpawner.h"
#include "game/passengers/Cargo.h"
#include "game/passengers/CargoController.h"
#include "game/passengers/CargoExplosionSpawner.h"
#include "game/passengers/CargoRow.h"
#include "game/passengers/LooseCargo.h"
#include "game/passengers/LooseCargoSpawner.h"
#include "game/passengers/LostCargoCounter.h"
#include "game/passengers/PickupableCargo.h"
#include "game/passengers/PickupableCargoView.h"

namespace game {

void RegisterPassengerComponents(engine::ComponentRegistry& r) {
  // The string is what the files refer to, so changing it breaks those that use it, while the
  // class itself can be renamed freely.
  r.Register<Cargo, PlayerSpaceObject>("Cargo");
  r.Register<CargoRow>("CargoRow");
  r.Register<CargoController>("CargoController");
  r.Register<LostCargoCounter>("LostCargoCounter");
  r.Register<LooseCargo>("LooseCargo");
  r.Register<LooseCargoSpawner>("LooseCargoSpawner");
  // ExplosionSpawner is stated as the base here, as PlayerSpaceObject is for Cargo.
  r.Register<CargoExplosionSpawner, ExplosionSpawner>("CargoExplosionSpawner");
  r.Register<PickupableCargo>("PickupableCargo");
  r.Register<PickupableCargoView>("PickupableCargoView");
}

}  // namespace game
