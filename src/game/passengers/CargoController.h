#pragma once
// Owns the passenger rows of the ship for one level and reports every passenger
// that leaves them.
//
// Boarding (Initialize, the container's start-up hook, before the scene's first
// frame): the rows get DefaultCargoCount + the Cargo upgrade level passengers,
// seated one by one without OnCargoAdded. Seating picks the row with the most
// empty seats, the first in `rows` among equals (rows of one size fill in turn:
// seat 0 of each, then seat 1 of each...). A passenger that takes the last free
// seat of its row is a copy of lastCargoTemplate (the first-class seat), any
// other a copy of basicCargoTemplate. When every row is full the seating fails
// with the error "All rows are full": at boarding no further passenger is
// seated, a pick-up counts as over capacity instead.
//
// Removals: each seated passenger's OnCargoDestroyed and OnCargoLost raise
// OnCargoRemoved once. A hit on seat a of a row of n raises it n - a times: the
// lost ones in seat order, then the killed one (the row's chain handler runs
// before the controller's, see CargoRow).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/IInitializable.h"
#include "engine/di/TypeList.h"
#include "game/core/CargoControllerSettings.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Cargo;
class CargoRow;
class IUpgradeRetriever;

class CargoController : public engine::Component, public engine::IInitializable {
 public:
  using Settings = CargoControllerSettings;
  using Interfaces = engine::TypeList<engine::IInitializable>;

  static void Describe(engine::TypeBuilder<CargoController>& t);
  void Inject(engine::Injector& in) override;
  void Initialize() override;

  int CargosLive() const;
  // cargosToInit - CargosLive: passengers picked up later make it smaller, even
  // negative.
  int CargosDestroyed() const { return cargosToInit - CargosLive(); }
  int PersonsPerCargo() const { return settings ? settings->PersonsPerCargo() : 1; }
  int CoinsForCargosOverCapacity() const {
    return settings ? settings->CoinsPerCargoOverCapacity() * cargosOverCapacity : 0;
  }
  int CargosToInit() const { return cargosToInit; }
  int CargosOverCapacity() const { return cargosOverCapacity; }

  // Every seated passenger: rows in `rows` order, each front to back.
  std::vector<Cargo*> GetAllCargos() const;
  int GetEconomyCargoCount() const;
  int GetFirstClassCargoCount() const;

  // A pick-up: seats one passenger and raises OnCargoAdded with it, or, with
  // every row full, counts one over capacity and raises
  // OnOverCapacityCargoAdded.
  void TryAddCargo();
  // The ship is destroyed: the front passenger of every row is killed, the
  // others come loose.
  void DestroyAllCargos();

  engine::Event<> OnCargoRemoved;
  engine::Event<Cargo*> OnCargoAdded;
  engine::Event<> OnOverCapacityCargoAdded;

  // Editor-set.
  std::vector<engine::Ref<CargoRow>> rows;  // in the order that breaks ties
  engine::Ref<Cargo> basicCargoTemplate;
  engine::Ref<Cargo> lastCargoTemplate;

 private:
  // The seating step; null (after the error "All rows are full") when no row
  // has a free seat.
  Cargo* AddCargoInternal();
  CargoRow* ChooseRow() const;
  int CountCargos(bool firstClass) const;

  IUpgradeRetriever* upgradeController = nullptr;
  Settings* settings = nullptr;
  int cargosToInit = 0;
  int cargosOverCapacity = 0;
  std::vector<engine::Subscription> cargoLinks_;  // two per passenger ever seated
};

}  // namespace game
