#include "game/core/LevelController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/analytics/AnalyticsController.h"
#include "game/core/GameConst.h"
#include "game/core/LevelDataController.h"
#include "game/core/RainbowController.h"
#include "game/core/SceneController.h"
#include "game/online/StarLeaderboardController.h"

namespace game {

void LevelController::Settings::Describe(engine::TypeBuilder<Settings>& t) {
  t.Field("levels", &Settings::levels)
      .Field("candyLevel", &Settings::candyLevel)
      .Field("introLevel", &Settings::introLevel);
}

void LevelController::Inject(engine::Injector& in) {
  in.TryGet(analytics_);
  in.Get(levelDataController_);
  in.Get(sceneController_);
  in.Get(settings_);
  in.Get(rainbowController_);
  in.Get(starLeaderboardController_);
}

void LevelController::Initialize() {
  levelSettings_.clear();
  for (const LevelSettingsHandle& level : settings_->levels) levelSettings_.push_back(level.Get());
}

bool LevelController::IsCandyLevel() const {
  return currentLevel_ != nullptr && currentLevel_ == settings_->CandyLevel();
}

bool LevelController::IsIntroLevel() const {
  return currentLevel_ != nullptr && currentLevel_ == settings_->IntroLevel();
}

void LevelController::StartLevel(int levelId) {
  if (levelId < 0 || levelId >= StandardLevelsCount()) {
    engine::Log::Error(
        "levelIndex is out of range: {} (the standard levels are 0 to {}); no level was started", levelId,
        StandardLevelsCount() - 1);
    return;
  }
  // A load the scene service would drop must not change the current level: the level that is
  // loading would then be played with another one's stars and unlock.
  if (!sceneController_->CanTransition()) return;
  currentLevel_ = levelSettings_[static_cast<size_t>(levelId)];
  currentLevelIndex_ = levelId;
  sceneController_->LoadLevel(levelId);
  if (analytics_ != nullptr) analytics_->LevelStart(levelId);
}

void LevelController::StartCandyLevel() {
  if (!sceneController_->CanTransition()) return;
  currentLevelIndex_ = GameConst::CandyLevelIndex;
  currentLevel_ = settings_->CandyLevel();
  sceneController_->LoadCandyLevel();
  if (analytics_ != nullptr) analytics_->LevelStart(GameConst::CandyLevelIndex);
}

void LevelController::StartIntroLevel() {
  if (!sceneController_->CanTransition()) return;
  currentLevelIndex_ = GameConst::IntroLevelIndex;
  currentLevel_ = settings_->IntroLevel();
  sceneController_->LoadIntroLevel();
}

void LevelController::RestartLevel() {
  // The restart is reported only when its start will happen; the intro level reports no start.
  if (analytics_ != nullptr && currentLevel_ != nullptr && !IsIntroLevel() &&
      sceneController_->CanTransition())
    analytics_->LevelRestared(currentLevelIndex_);
  if (currentLevelIndex_ == GameConst::CandyLevelIndex) {
    StartCandyLevel();
  } else if (currentLevelIndex_ == GameConst::IntroLevelIndex) {
    StartIntroLevel();
  } else {
    StartLevel(currentLevelIndex_);
  }
}

void LevelController::LevelWon(int stars, bool wasRainbowCollected) {
  if (currentLevel_ == nullptr) {
    engine::Log::Error("A level was won before any level was started; nothing was saved");
    return;
  }
  // The intro level is flown with a fully upgraded ship outside the campaign: its stars would land
  // on "level-stars-1001" and its unlock would raise "highest-level" past every standard level.
  if (IsIntroLevel()) {
    engine::Log::Info("Won the intro level; it saves no stars and unlocks nothing");
    return;
  }
  engine::Log::Info("Won level {0} with {1} stars", currentLevel_->Name(), stars);
  levelDataController_->SaveLevel(currentLevelIndex_, stars);
  if (analytics_ != nullptr) analytics_->LevelCompleted(currentLevelIndex_);
  // After the stars are saved, so the posted overall score counts this win.
  starLeaderboardController_->TryUpdateScore();
  // The candy level has no rainbow flag: CollectRainbow leaves it alone.
  if (wasRainbowCollected) rainbowController_->CollectRainbow(currentLevelIndex_);
  if (analytics_ != nullptr && IsCandyLevel()) analytics_->GameFinished();
}

}  // namespace game
