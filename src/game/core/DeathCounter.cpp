/*
 * Keeps the count in a saved integer that exists only after Inject; a death added before that is
 * not counted.
 */
#include "game/core/DeathCounter.h"

#include "engine/di/Injector.h"
#include "engine/storage/KeyValueStore.h"

namespace game {

void DeathCounter::Inject(engine::Injector& in) {
  engine::KeyValueStore* store = nullptr;
  in.Get(store);
  deathCount = std::make_unique<SavedIntItem>(kDeathCountKey, *store);
}

void DeathCounter::AddDeath() {
  if (deathCount) deathCount->SetValue(deathCount->Value() + 1);
}

}  // namespace game
