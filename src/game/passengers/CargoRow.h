#pragma once
// One row of passenger seats, a child of the passenger controller's object. The
// seats (cargoPositions) are marker objects placed front to back; they are
// switched off when the row starts and only give the seats' world positions.
// The seated passengers occupy seats 0 to count - 1 with no gaps: a passenger
// always takes the seat after the last one.
//
// The chain: the row listens to each seated passenger's OnCargoDestroyed before
// anybody else (it subscribes when the passenger is seated, before the
// controller does). When a passenger is killed every passenger behind it comes
// loose, front to back, and then the killed one and everyone behind it leave
// the list, so the controller reports the lost ones before the killed one.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

namespace game {

class Cargo;

class CargoRow : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CargoRow>& t);

  void Start() override;

  const std::vector<engine::Ref<Cargo>>& Cargos() const { return cargos; }
  int SeatCount() const { return static_cast<int>(cargoPositions.size()); }
  int CargoCount() const { return static_cast<int>(cargos.size()); }

  bool IsFull() const { return CargoCount() >= SeatCount(); }
  bool IsAlmostFull() const { return CargoCount() + 1 == SeatCount(); }
  int GetEmptyPositionsCount() const { return SeatCount() - CargoCount(); }
  // The passenger on seat 0; null when the row is empty.
  Cargo* GetFirstCargo() const;
  // Seats `cargo` on the next free seat: appended to the list, moved under the
  // row keeping its world position, then onto its seat, activated, and chained.
  // The caller checks IsFull first.
  void AddCargo(Cargo* cargo);

  // The chain handler: every passenger behind `cargo` comes loose, then `cargo`
  // and those behind it leave the list. Does nothing for a passenger that is
  // not in this row.
  void CargoExploded(Cargo* cargo);

  // Editor-set: the seats, front to back.
  std::vector<engine::Ref<engine::Transform>> cargoPositions;

 private:
  std::vector<engine::Ref<Cargo>> cargos;
  std::vector<engine::Subscription> chainLinks_;  // parallel to cargos
};

}  // namespace game
