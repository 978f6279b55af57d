/*
 * Compares the saved coins of each level with its maximum once at Start and counts one achievement
 * if they all match.
 */
#include "game/achievements/MapAchievementsUnlocker.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/achievements/AchievementsController.h"
#include "game/core/LevelController.h"
#include "game/core/LevelDataController.h"

namespace game {

void MapAchievementsUnlocker::Describe(engine::TypeBuilder<MapAchievementsUnlocker>&) {}

void MapAchievementsUnlocker::Inject(engine::Injector& in) {
  in.Get(achievements_);
  in.Get(levelController_);
  in.Get(levelData_);
}

void MapAchievementsUnlocker::Start() {
  if (CheckAllContracts()) achievements_->IncrementAchievement(AchievementType::FinishAllContracts);
}

bool MapAchievementsUnlocker::CheckAllContracts() const {
  const auto& levels = levelController_->LevelSettings();
  for (size_t i = 0; i < levels.size(); ++i) {
    const int earned = levelData_->GetCoinsEarned(static_cast<int>(i));
    // A null settings entry has a maximum of 0, so it passes only if its saved coins are 0 too.
    const int max = levels[i] != nullptr ? levels[i]->MaxCoins() : 0;
    engine::Log::Info("Level: {0} | Coins earned: {1} | Max: {2}", i, earned, max);
    // The first mismatch ends the check, so later levels are neither read nor logged.
    if (earned != max) return false;
  }
  // An empty level list also ends here and counts as complete.
  return true;
}

}  // namespace game
