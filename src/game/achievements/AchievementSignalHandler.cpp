/*
 * Translates game signals into achievement points, asking the level and rainbow controllers
 * whether a signal counts. It keeps no progress itself: AchievementsController does the counting
 * and unlocking.
 */
#include "game/achievements/AchievementSignalHandler.h"

#include "engine/di/Injector.h"
#include "game/achievements/AchievementsController.h"
#include "game/core/LevelController.h"
#include "game/core/RainbowController.h"

namespace game {

void AchievementSignalHandler::Inject(engine::Injector& in) {
  in.Get(achievements_);
  in.Get(levelController_);
  in.Get(rainbowController_);
}

// Adds a point on each rainbow signal that arrives while the candy level is unlocked.
void AchievementSignalHandler::HandleRainbowCollectedSignal() {
  if (rainbowController_->IsCandyUnlocked())
    achievements_->IncrementAchievement(AchievementType::UnlockCandyLevel);
}

void AchievementSignalHandler::LevelFinished() {
  if (rainbowController_->IsAbleToDropRainbow())
    achievements_->IncrementAchievement(AchievementType::UnlockRainbow);
}

void AchievementSignalHandler::LevelWon() {
  // Checked apart from the boss test below, so a candy level need not be a boss level to count.
  if (levelController_->IsCandyLevel()) achievements_->IncrementAchievement(AchievementType::FinishGame);
  const game::LevelSettings* level = levelController_->CurrentLevel();
  if (level == nullptr || !level->IsBossLevel()) return;
  // The index picks the boss: 2, 6 or 10 each have their own achievement, and a boss level at
  // another index adds nothing.
  switch (levelController_->CurrentLevelIndex()) {
    case kSatelliteBossLevel:
      achievements_->IncrementAchievement(AchievementType::DefeatBossSatellite);
      break;
    case kEyeBossLevel:
      achievements_->IncrementAchievement(AchievementType::DefeatBossEye);
      break;
    case kDrillBossLevel:
      achievements_->IncrementAchievement(AchievementType::DefeatBossDrill);
      break;
    default:
      break;
  }
}

}  // namespace game
