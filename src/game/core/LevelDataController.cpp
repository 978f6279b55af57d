/*
 * Stores level progress as integers in the key-value store, under keys built from a prefix and the
 * level index. Stars and the unlocked index can only rise through these methods, coins are
 * overwritten, and deaths go up by one per call. The store has to be set, by constructor or
 * Inject, before anything but the key builders is used.
 */
#include "game/core/LevelDataController.h"

#include "engine/di/Injector.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/SavedIntItem.h"

namespace game {

std::string LevelDataController::StarsKey(int levelIndex) { return kStarsPrefix + std::to_string(levelIndex); }
std::string LevelDataController::CoinsKey(int levelIndex) { return kCoinsPrefix + std::to_string(levelIndex); }
std::string LevelDataController::DeathsKey(int levelIndex) { return kDeathsPrefix + std::to_string(levelIndex); }

void LevelDataController::Inject(engine::Injector& in) { in.Get(store_); }

int LevelDataController::GetStarsEarned(int levelIndex) const {
  return SavedIntItem(StarsKey(levelIndex), *store_).Value();
}

void LevelDataController::SaveStars(int levelIndex, int stars) {
  SavedIntItem item(StarsKey(levelIndex), *store_);
  // With 2 stars stored, a replay worth 1 or 2 leaves the record alone and one worth 3 replaces
  // it.
  if (stars > item.Value()) item.SetValue(stars);
}

int LevelDataController::GetUnlockedLevelIndex() const { return SavedIntItem(kUnlockedLevelKey, *store_).Value(); }

void LevelDataController::TrySaveUnlockedLevelIndex(int levelIndex) {
  SavedIntItem item(kUnlockedLevelKey, *store_);
  // With 3 stored, winning level 4 writes 5; replaying level 1 then compares 2 with 5 and writes
  // nothing. After the last of N standard levels the value is N, one past the last valid index.
  if (levelIndex + 1 > item.Value()) item.SetValue(levelIndex + 1);
}

void LevelDataController::SaveLevel(int levelIndex, int stars) {
  SaveStars(levelIndex, stars);
  TrySaveUnlockedLevelIndex(levelIndex);
}

int LevelDataController::GetCoinsEarned(int levelIndex) const {
  return SavedIntItem(CoinsKey(levelIndex), *store_).Value();
}

void LevelDataController::SaveCoinsEarned(int levelIndex, int coins) {
  SavedIntItem(CoinsKey(levelIndex), *store_).SetValue(coins);
}

int LevelDataController::GetDeaths(int levelIndex) const {
  return SavedIntItem(DeathsKey(levelIndex), *store_).Value();
}

void LevelDataController::IncreaseDeaths(int levelIndex) {
  SavedIntItem item(DeathsKey(levelIndex), *store_);
  item.SetValue(item.Value() + 1);
}

}  // namespace game
