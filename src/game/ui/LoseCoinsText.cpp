/*
 * Restarts the coin count on a ScoreTextUpdater whenever the component is enabled.
 */
#include "game/ui/LoseCoinsText.h"

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "game/economy/LevelCoinsRetriever.h"
#include "game/ui/ScoreTextUpdater.h"

namespace game {

void LoseCoinsText::Describe(engine::TypeBuilder<LoseCoinsText>& t) {
  t.Field("totalScoreUpdater", &LoseCoinsText::totalScoreUpdater);
}

void LoseCoinsText::Inject(engine::Injector& in) { in.Get(levelCoinsRetriever); }

void LoseCoinsText::OnEnable() {
  ScoreTextUpdater* counter = totalScoreUpdater.Get();
  if (counter == nullptr) return;
  // UpdateScoreTo counts from the current number, so without this reset a second showing would
  // start at the old total instead of 0.
  counter->UpdateScoreInstantly(0);
  counter->UpdateScoreTo(levelCoinsRetriever->GetCurrentCoins());
}

}  // namespace game
