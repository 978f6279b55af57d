#pragma once
// The overall score: every star earned (the standard levels and the candy level) times scorePerStar,
// minus every lost level times scorePenaltyPerDeath. It may be negative. The star leaderboard
// submits it and the statistics screens show it with its parts.
//
// An application service (single), bound by HighscoreInstaller. It reads the application's
// all-time DeathCounter, not IDeathCounter, so the intro level's substitute never hides deaths.
#include "game/core/HighscoreControllerSettings.h"
#include "game/core/LevelController.h"

namespace engine {
class Injector;
}

namespace game {

class AchievementsController;
class DeathCounter;
class LevelDataController;

class HighscoreController {
public:
  using Settings = HighscoreControllerSettings;

  void Inject(engine::Injector& in);

  // Stars of the standard levels 0..N-1 plus those of the candy level.
  int GetTotalStars() const;
  int GetOverallScore() const;
  int GetTotalDeaths() const;
  int GetAchievementsCount() const;
  int GetCollectedAchievementsCount() const;

private:
  const LevelController::Settings* levelSettings_ = nullptr;
  LevelDataController* levelData_ = nullptr;
  const Settings* settings_ = nullptr;
  DeathCounter* deathCounter_ = nullptr;
  AchievementsController* achievements_ = nullptr;
};

}  // namespace game
