#pragma once
// One passenger on a row of the ship. A passenger is a space object that dies
// from any single hit (its inherited hp plays no part) and never goes through
// the space-object destruction: it raises no destroyed notification, fires no
// score signal and drops no coins.
//
// It leaves its row in one of two ways, each exactly once:
//   - killed (GetHit, TakeDamage, DamageCargo): its object is scheduled for
//   deletion and
//     OnCargoDestroyed is raised; the row's chain handler listens first, then
//     the controller, then the passenger explosions;
//   - lost (LoseCargo, called by its row when a passenger in front of it is
//   killed): the debug line
//     "LOSING CARGO", deletion scheduled, OnCargoLost raised; the controller
//     and the loose-passenger spawner listen.
// Deletion waits for the end of the frame, so a removed passenger still exists
// (and still listens to the hit sources) while the frame goes on: a second hit
// in the same physics step, or a hit after it came loose, must not remove it
// again. The `removed` flag makes every later TakeDamage, LoseCargo and GetHit
// do nothing.
#include "engine/core/Event.h"
#include "game/combat/PlayerSpaceObject.h"

namespace game {

class Cargo : public PlayerSpaceObject {
 public:
  static void Describe(engine::TypeBuilder<Cargo>& t);

  bool IsFirstClass() const { return isFirstClass; }
  void SetIsFirstClass(bool value) { isFirstClass = value; }
  // Removed from its row already (killed or lost); it is gone at the end of the
  // frame.
  bool IsRemoved() const { return removed; }

  // Kill the passenger as if hit.
  void DamageCargo() { TakeDamage(); }
  // Make the passenger come loose.
  void LoseCargo();
  // A hit kills at once, without the hit flash.
  void GetHit() override;
  void TakeDamage() override;

  engine::Event<Cargo*> OnCargoDestroyed;
  engine::Event<Cargo*> OnCargoLost;

  // Set in the passenger template: first-class passengers pay the premium fare.
  bool isFirstClass = false;

 private:
  bool removed = false;
};

}  // namespace game
