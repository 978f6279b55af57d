/*
 * Adds points and destructions to two saved integers, made from the store that Inject fetches, so
 * Inject must come before Initialize or AddScore.
 */
#include "game/core/DestroyedEnemyScoreData.h"

#include "engine/di/Injector.h"
#include "engine/storage/KeyValueStore.h"

namespace game {

void DestroyedEnemyScoreData::Inject(engine::Injector& in) { in.Get(store_); }

void DestroyedEnemyScoreData::Initialize() {
  // The null checks make repeated calls harmless: existing integers are kept.
  if (!score) score = std::make_unique<SavedIntItem>(kScoreKey, *store_);
  if (!destroyedCount) destroyedCount = std::make_unique<SavedIntItem>(kDestroyedCountKey, *store_);
}

void DestroyedEnemyScoreData::AddScore(int points) {
  // A signal fired before the container started still counts.
  Initialize();
  score->SetValue(score->Value() + points);
  destroyedCount->SetValue(destroyedCount->Value() + 1);
}

}  // namespace game
