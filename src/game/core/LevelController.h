#pragma once
// The level catalogue and the current-level record. The standard levels come from the game
// settings in campaign order (index = level index); the candy and intro levels have their own
// records and the fixed indices of GameConst.
//
// CurrentLevel / CurrentLevelIndex change only through the three start operations (and
// RestartLevel, which calls them) and keep their values after the level ends, so the map, the
// level-end screens and the reports can still read them. Before any start: no level, index -1.
//
// Lifecycle: an application service (single, interfaces and self, eager); Initialize() takes the
// standard level list and runs before every service bound after it (the rainbow flags rely on it).
#include <vector>

#include "engine/di/IInitializable.h"
#include "engine/di/TypeList.h"
#include "game/core/LevelSettings.h"
#include "game/core/LevelSettingsHandle.h"

namespace engine {
class Injector;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class AnalyticsController;
class LevelDataController;
class RainbowController;
class SceneController;
class StarLeaderboardController;

class LevelController : public engine::IInitializable {
public:
  using Interfaces = engine::TypeList<engine::IInitializable>;

  // Part of the game settings record. Each entry names a level asset (resolved by the settings
  // loader to one shared object per asset); `levels` are the standard levels in campaign order.
  struct Settings {
    static void Describe(engine::TypeBuilder<Settings>& t);

    std::vector<LevelSettingsHandle> levels;
    LevelSettingsHandle candyLevel;
    LevelSettingsHandle introLevel;

    const std::vector<LevelSettingsHandle>& Levels() const { return levels; }
    const game::LevelSettings* CandyLevel() const { return candyLevel.Get(); }
    const game::LevelSettings* IntroLevel() const { return introLevel.Get(); }
  };

  void Inject(engine::Injector& in);
  void Initialize() override;

  // None (nullptr) before the first start.
  const game::LevelSettings* CurrentLevel() const { return currentLevel_; }
  int CurrentLevelIndex() const { return currentLevelIndex_; }
  const std::vector<const game::LevelSettings*>& LevelSettings() const { return levelSettings_; }
  int StandardLevelsCount() const { return static_cast<int>(levelSettings_.size()); }
  bool IsCandyLevel() const;
  bool IsIntroLevel() const;

  // Starts standard level `levelId` (0 <= levelId < StandardLevelsCount()); any other index is
  // refused with the error "levelIndex is out of range" and nothing changes or loads. All three
  // starts ask the scene service's guard first: while a level load is under way they change
  // nothing (the load would be dropped).
  void StartLevel(int levelId);
  void StartCandyLevel();
  void StartIntroLevel();
  // Starts the current level again: the candy level at index 1000, the intro level at 1001, else
  // the standard level of the current index.
  void RestartLevel();
  // End of a won level: logs "Won level {name} with {stars} stars", keeps the stars when higher
  // than stored and raises the unlocked index to the current index + 1 when that is higher, starts
  // the post of the overall score (not awaited), then records the level's rainbow when it was
  // picked up. The intro level saves nothing and posts nothing.
  void LevelWon(int stars, bool wasRainbowCollected);

private:
  AnalyticsController* analytics_ = nullptr;
  LevelDataController* levelDataController_ = nullptr;
  SceneController* sceneController_ = nullptr;
  RainbowController* rainbowController_ = nullptr;
  StarLeaderboardController* starLeaderboardController_ = nullptr;
  const Settings* settings_ = nullptr;

  std::vector<const game::LevelSettings*> levelSettings_;
  const game::LevelSettings* currentLevel_ = nullptr;
  int currentLevelIndex_ = -1;
};

}  // namespace game
