/*
 * Feeds the fares of the passengers aboard to a score counter on every enable.
 */
#include "game/ui/DeliveredPassengersView.h"

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "game/economy/LevelCoinsRetriever.h"
#include "game/ui/ScoreTextUpdater.h"

namespace game {

void DeliveredPassengersView::Describe(engine::TypeBuilder<DeliveredPassengersView>& t) {
  t.Field("scoreTextUpdater", &DeliveredPassengersView::scoreTextUpdater);
}

void DeliveredPassengersView::Inject(engine::Injector& in) { in.Get(levelCoinsRetriever); }

void DeliveredPassengersView::OnEnable() {
  // The target is an amount of coins, not a head count, and is read only at this moment.
  if (ScoreTextUpdater* counter = scoreTextUpdater.Get())
    counter->UpdateScoreTo(levelCoinsRetriever->GetAllCargoCoins());
}

}  // namespace game
