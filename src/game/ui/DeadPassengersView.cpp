/*
 * Feeds the number of people lost to a score counter on every enable.
 */
#include "game/ui/DeadPassengersView.h"

#include <algorithm>

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "game/passengers/CargoController.h"
#include "game/ui/ScoreTextUpdater.h"

namespace game {

void DeadPassengersView::Describe(engine::TypeBuilder<DeadPassengersView>& t) {
  t.Field("scoreTextUpdater", &DeadPassengersView::scoreTextUpdater);
}

void DeadPassengersView::Inject(engine::Injector& in) { in.Get(cargoController); }

void DeadPassengersView::OnEnable() {
  ScoreTextUpdater* counter = scoreTextUpdater.Get();
  if (counter == nullptr) return;
  // Three destroyed figures at 10 persons each count to 30; a negative destroyed count is raised
  // to 0 before the multiplication.
  counter->UpdateScoreTo(std::max(cargoController->CargosDestroyed(), 0) *
                         cargoController->PersonsPerCargo());
}

}  // namespace game
