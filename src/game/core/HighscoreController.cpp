/*
 * Computes the overall score on demand from the saved stars and the death count; no total is
 * cached here, so a call asks its sources again.
 */
#include "game/core/HighscoreController.h"

#include "engine/di/Injector.h"
#include "game/achievements/AchievementsController.h"
#include "game/core/DeathCounter.h"
#include "game/core/GameConst.h"
#include "game/core/LevelDataController.h"

namespace game {

void HighscoreController::Inject(engine::Injector& in) {
  in.Get(levelSettings_);
  in.Get(levelData_);
  in.Get(settings_);
  in.Get(deathCounter_);
  in.Get(achievements_);
}

int HighscoreController::GetTotalStars() const {
  int stars = 0;
  const int levels = static_cast<int>(levelSettings_->Levels().size());
  // The position in the settings list is also the index in the star key, so reordering the levels
  // would hand saved stars to other levels.
  for (int i = 0; i < levels; ++i) stars += levelData_->GetStarsEarned(i);
  return stars + levelData_->GetStarsEarned(GameConst::CandyLevelIndex);
}

int HighscoreController::GetOverallScore() const {
  // With the default weights, 12 stars and 7 deaths give 12 * 100 - 7 * 10 = 1130.
  return GetTotalStars() * settings_->ScorePerStar() - GetTotalDeaths() * settings_->ScorePenaltyPerDeath();
}

int HighscoreController::GetTotalDeaths() const { return deathCounter_->Count(); }

}  // namespace game

namespace game {

int HighscoreController::GetAchievementsCount() const { return achievements_->AchievementsCount(); }

int HighscoreController::GetCollectedAchievementsCount() const {
  return achievements_->CollectedAchievementsCount();
}

}  // namespace game
