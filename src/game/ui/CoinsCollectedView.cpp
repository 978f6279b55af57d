/*
 * Feeds the level's collected coins to a score counter on every enable.
 */
#include "game/ui/CoinsCollectedView.h"

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "game/economy/LevelCoinsRetriever.h"
#include "game/ui/ScoreTextUpdater.h"

namespace game {

void CoinsCollectedView::Describe(engine::TypeBuilder<CoinsCollectedView>& t) {
  t.Field("scoreTextUpdater", &CoinsCollectedView::scoreTextUpdater);
}

void CoinsCollectedView::Inject(engine::Injector& in) { in.Get(levelCoinsRetriever); }

// The total is read afresh here, so coins collected while the row is visible appear only after it
// is enabled again.
void CoinsCollectedView::OnEnable() {
  if (ScoreTextUpdater* counter = scoreTextUpdater.Get())
    counter->UpdateScoreTo(levelCoinsRetriever->GetCoinsCollected());
}

}  // namespace game
