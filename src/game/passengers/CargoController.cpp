/*
 * Seats passengers in the rows at boarding and on pick-ups, and passes their removal on to
 * listeners. Boarding and pick-ups share one seating step, which chooses the row, picks the
 * template, makes the copy and hands it to the row. Removal starts in the passenger, runs through
 * its row and comes out here as OnCargoRemoved. Live counts are read from the rows each time
 * rather than kept here, so they follow the rows by themselves.
 */
#include "game/passengers/CargoController.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/passengers/Cargo.h"
#include "game/passengers/CargoRow.h"
#include "game/upgrades/IUpgradeRetriever.h"

namespace game {

void CargoController::Describe(engine::TypeBuilder<CargoController>& t) {
  t.Field("rows", &CargoController::rows)
      .Field("basicCargoTemplate", &CargoController::basicCargoTemplate)
      .Field("lastCargoTemplate", &CargoController::lastCargoTemplate);
}

void CargoController::Inject(engine::Injector& in) {
  in.Get(upgradeController);
  in.Get(settings);
}

void CargoController::Initialize() {
  const int upgrade = upgradeController ? upgradeController->GetItemValue(UpgradableItemType::Cargo) : 0;
  // Missing settings or upgrades count as 0; a default of 6 with an upgrade value of 2 gives 8
  // passengers to seat.
  cargosToInit = (settings ? settings->DefaultCargoCount() : 0) + upgrade;
  // Stops at the first failure, as a further try would meet the same full rows or missing template
  // and log the error again.
  for (int i = 0; i < cargosToInit; ++i)
    if (!AddCargoInternal()) break;
}

int CargoController::CargosLive() const {
  int live = 0;
  for (const auto& row : rows)
    if (const CargoRow* r = row.Get()) live += r->CargoCount();
  return live;
}

std::vector<Cargo*> CargoController::GetAllCargos() const {
  std::vector<Cargo*> all;
  for (const auto& row : rows) {
    const CargoRow* r = row.Get();
    // Rows and passengers are held by references that may no longer resolve, so both levels are
    // checked.
    if (!r) continue;
    for (const auto& cargo : r->Cargos())
      if (Cargo* c = cargo.Get()) all.push_back(c);
  }
  return all;
}

// The HUD asks on every coin collected: counted in place, without the list GetAllCargos builds.
int CargoController::CountCargos(bool firstClass) const {
  int count = 0;
  for (const auto& row : rows) {
    const CargoRow* r = row.Get();
    if (!r) continue;
    for (const auto& cargo : r->Cargos())
      if (const Cargo* c = cargo.Get(); c && c->IsFirstClass() == firstClass) ++count;
  }
  return count;
}

int CargoController::GetEconomyCargoCount() const { return CountCargos(false); }

int CargoController::GetFirstClassCargoCount() const { return CountCargos(true); }

CargoRow* CargoController::ChooseRow() const {
  CargoRow* best = nullptr;
  for (const auto& row : rows) {
    CargoRow* r = row.Get();
    // The strict comparison keeps the earlier row on a tie: with 2, 3 and 3 empty seats the second
    // row wins. If the winner is full, every row is full.
    if (r && (!best || r->GetEmptyPositionsCount() > best->GetEmptyPositionsCount())) best = r;
  }
  return best;
}

Cargo* CargoController::AddCargoInternal() {
  CargoRow* row = ChooseRow();
  if (!row || row->IsFull()) {
    engine::Log::Error("All rows are full");
    return nullptr;
  }
  // Must be read before AddCargo takes the seat: exactly one empty seat now means this passenger
  // fills the row.
  Cargo* tmpl = (row->GetEmptyPositionsCount() == 1 ? lastCargoTemplate : basicCargoTemplate).Get();
  if (!tmpl) {
    engine::Log::Error("{} has no {}; no passenger is seated", gameObject().Path(),
                       row->GetEmptyPositionsCount() == 1 ? "lastCargoTemplate" : "basicCargoTemplate");
    return nullptr;
  }
  Cargo* cargo = engine::Instantiate(*tmpl, &row->transform());
  if (!cargo) return nullptr;  // Instantiate said why
  // The row subscribes its chain handler inside AddCargo, so seating comes before the two links
  // below. For a killed passenger the row has then already dropped its members when OnCargoRemoved
  // is raised.
  row->AddCargo(cargo);
  cargoLinks_.push_back(cargo->OnCargoDestroyed.Subscribe([this](Cargo*) { OnCargoRemoved.Raise(); }));
  cargoLinks_.push_back(cargo->OnCargoLost.Subscribe([this](Cargo*) { OnCargoRemoved.Raise(); }));
  return cargo;
}

void CargoController::TryAddCargo() {
  const CargoRow* row = ChooseRow();
  // Checked here first so that a pick-up with full rows counts as over capacity without logging
  // the seating error. If a seat is free but no copy can be made, neither event is raised.
  if (row && !row->IsFull()) {
    if (Cargo* cargo = AddCargoInternal()) OnCargoAdded.Raise(cargo);
    return;
  }
  cargosOverCapacity += 1;
  OnOverCapacityCargoAdded.Raise();
}

// Killing the front passenger is enough, because the row's chain handler makes everyone behind it
// come loose. Empty rows have no front passenger and are skipped.
void CargoController::DestroyAllCargos() {
  for (const auto& row : rows)
    if (CargoRow* r = row.Get())
      if (Cargo* front = r->GetFirstCargo()) front->TakeDamage();
}

}  // namespace game
