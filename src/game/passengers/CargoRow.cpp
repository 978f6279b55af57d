/*
 * Holds the passengers of one row, front to back, and runs the chain that empties it from a killed
 * passenger backwards. `cargos` and `chainLinks_` run in parallel: index i in both belongs to the
 * same passenger, so they must grow and shrink together.
 */
#include "game/passengers/CargoRow.h"

#include <algorithm>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/passengers/Cargo.h"

namespace game {

void CargoRow::Describe(engine::TypeBuilder<CargoRow>& t) { t.Field("cargoPositions", &CargoRow::cargoPositions); }

void CargoRow::Start() {
  // The seat markers are only hidden; their transforms still give the positions for passengers
  // seated later.
  for (auto& seat : cargoPositions)
    if (engine::Transform* marker = seat.Get()) marker->gameObject().SetActive(false);
}

Cargo* CargoRow::GetFirstCargo() const { return cargos.empty() ? nullptr : cargos.front().Get(); }

void CargoRow::AddCargo(Cargo* cargo) {
  if (!cargo) return;
  // Seats fill without gaps, so the number of passengers is also the index of the next free seat.
  const size_t seatIndex = cargos.size();
  if (seatIndex >= cargoPositions.size()) {
    engine::Log::Error("{} has no free seat for {}", gameObject().Path(), cargo->gameObject().Path());
    return;
  }
  cargos.emplace_back(cargo);
  cargo->transform().SetParent(&transform(), /*worldPositionStays=*/true);
  if (engine::Transform* seat = cargoPositions[seatIndex].Get())
    cargo->transform().SetPosition(seat->Position());
  else
    engine::Log::Error("Seat {} of {} is missing; the passenger sits where it was made", seatIndex,
                       gameObject().Path());
  cargo->gameObject().SetActive(true);
  chainLinks_.push_back(cargo->OnCargoDestroyed.Subscribe([this](Cargo* c) { CargoExploded(c); }));
}

void CargoRow::CargoExploded(Cargo* cargo) {
  size_t a = 0;
  while (a < cargos.size() && cargos[a].Get() != cargo) ++a;
  // A passenger no longer in the row has nothing behind it to release.
  if (a == cargos.size()) return;
  // Losing a passenger raises events whose listeners may seat a new one in this
  // row; walk a fixed count and look each one up again.
  const size_t count = cargos.size();
  // Those behind come loose in seat order while still listed. With four seated and index 1 killed,
  // indices 2 and 3 are lost, then [1, 4) is erased and only index 0 stays.
  for (size_t i = a + 1; i < count && i < cargos.size(); ++i)
    if (Cargo* behind = cargos[i].Get()) behind->LoseCargo();
  // Passengers seated by listeners during the loop lie at `count` or beyond, so the erase stops
  // before them; the minimum keeps the range valid if the row shrank instead.
  const size_t end = std::min(count, cargos.size());
  cargos.erase(cargos.begin() + static_cast<std::ptrdiff_t>(a), cargos.begin() + static_cast<std::ptrdiff_t>(end));
  chainLinks_.erase(chainLinks_.begin() + static_cast<std::ptrdiff_t>(a),
                    chainLinks_.begin() + static_cast<std::ptrdiff_t>(end));
}

}  // namespace game
