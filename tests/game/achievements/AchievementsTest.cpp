// Achievements: points and unlocks through the store, the signals that feed them (in the order a
// level's end fires them), the boss indices, the map's contract check and the faults a bad model
// list or an unknown type must not turn into a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementsController.h"
#include "game/achievements/MapAchievementsUnlocker.h"
#include "game/core/CargoRemovedSignal.h"
#include "game/core/GameTestWorld.h"
#include "game/core/HighscoreController.h"
#include "game/core/LevelController.h"
#include "game/core/LevelDataController.h"
#include "game/core/LevelFinishedSignal.h"
#include "game/core/LevelWonSignal.h"
#include "game/core/RainbowController.h"
#include "game/core/SceneController.h"

namespace {

using game::AchievementType;
using gametest::GameTestWorld;

// The levels are numbered 0 to 10. The boss cases below go up to index 10, so a smaller count
// would put the last one out of range.
constexpr int kLevels = 11;

// Tests change the models, the settings and the store first and then call Start, so that the
// controllers come up with the changed data. The log lines and unlock events are collected in
// vectors that the tests compare afterwards.
class AchievementsTest : public ::testing::Test {
protected:
  AchievementsTest() {
    // Added before the app starts, so messages logged during initialisation are caught as well. An
    // error goes into both vectors, other levels only into lines.
    listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
      lines.emplace_back(line);
    });
  }
  // Runs before the members are destroyed, so nothing logged while the world is torn down reaches
  // vectors that are already gone.
  ~AchievementsTest() override { engine::Log::RemoveListener(listener_); }

  void Start() {
    world.StartApp();
    // The controller exists only once the app has started, so an unlock fired during start-up
    // would not be in unlocks.
    unlocked_ =
        achievements().OnAchievementUnlocked.Subscribe([this](AchievementType t) { unlocks.push_back(t); });
  }
  game::AchievementsController& achievements() { return world.Resolve<game::AchievementsController>(); }
  engine::SignalBus& bus() { return world.Resolve<engine::SignalBus>(); }
  // The default of -1 tells a key that was never written from a stored 0.
  int Points(AchievementType type) { return world.store->GetInt(game::Achievement::PointsKey(type), -1); }
  int Unlocked(AchievementType type) {
    return world.store->GetInt(game::Achievement::IsUnlockedKey(type), -1);
  }
  void SetPointsRequired(AchievementType type, int points) {
    for (auto& model : world.achievements.achievementModels)
      if (model.achievementType == type) model.pointsRequired = points;
  }
  // Starts a standard level through the scene flow, so the controller knows the current level.
  void PlayLevel(int index) {
    world.Resolve<game::LevelController>().StartLevel(index);
    auto& scenes = world.Resolve<game::SceneController>();
    // Steps the world until the scene change is over and no scheduled wait is left. A failed
    // ASSERT here leaves only PlayLevel; the calling test carries on.
    ASSERT_TRUE(world.StepUntil(
        [&] { return scenes.CanTransition() && world.runtime.GetScheduler().PendingWaits() == 0; }));
    ASSERT_EQ(world.Resolve<game::LevelController>().CurrentLevelIndex(), index);
  }
  // The level is held as const and may be shared, so this copies it, sets the flag on the copy and
  // puts a new handle in its place.
  void MarkBoss(int index, bool boss) {
    auto level =
        std::make_shared<game::LevelSettings>(*world.settings->levelSettings.levels[size_t(index)].Get());
    level->isBossLevel = boss;
    world.settings->levelSettings.levels[size_t(index)] =
        game::LevelSettingsHandle(std::shared_ptr<const game::LevelSettings>(std::move(level)));
  }

  gametest::QuietLog quiet;
  GameTestWorld world{kLevels};
  std::vector<AchievementType> unlocks;
  std::vector<std::string> errors, lines;

private:
  int listener_ = 0;
  // Declared after world and unlocks, so it is destroyed before them and the callback can't
  // outlive what it uses.
  engine::Subscription unlocked_;
};

TEST_F(AchievementsTest, InitLoadsEveryModelAndWritesBothKeysOfEach) {
  Start();
  EXPECT_EQ(achievements().AchievementsCount(), 10);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Keys in init: 10"), lines.end());
  EXPECT_EQ(Points(AchievementType::LoseFirstCargo), 0);
  EXPECT_EQ(Unlocked(AchievementType::DefeatBossDrill), 0);
  EXPECT_TRUE(world.store->HasKey("achievement-points-LoseFirstCargo"));
  EXPECT_TRUE(world.store->HasKey("achievement-isunlocked-LoseFirstCargo"));
}

// With 3 points required, the third signal unlocks and the fourth only adds a point. The second
// half unlocks another type, which makes 2 collected out of 10.
TEST_F(AchievementsTest, UnlocksOnceWhenThePointsReachTheRequirementAndKeepsCounting) {
  SetPointsRequired(AchievementType::LoseFirstCargo, 3);
  Start();
  // Three passengers lost in one level: three points, the third unlocks.
  for (int i = 0; i < 3; ++i) bus().Fire<game::CargoRemovedSignal>();
  EXPECT_EQ(Points(AchievementType::LoseFirstCargo), 3);
  EXPECT_EQ(Unlocked(AchievementType::LoseFirstCargo), 1);
  ASSERT_EQ(unlocks, std::vector<AchievementType>{AchievementType::LoseFirstCargo});
  bus().Fire<game::CargoRemovedSignal>();
  EXPECT_EQ(Points(AchievementType::LoseFirstCargo), 4);
  EXPECT_EQ(unlocks.size(), 1u) << "an unlocked achievement never unlocks again";

  // pointsRequired 1 unlocks on the first point; the counts see only unlocked ones.
  achievements().IncrementAchievement(AchievementType::NoCargosLeft);
  EXPECT_EQ(unlocks.back(), AchievementType::NoCargosLeft);
  auto& highscore = world.Resolve<game::HighscoreController>();
  EXPECT_EQ(highscore.GetAchievementsCount(), 10);
  EXPECT_EQ(highscore.GetCollectedAchievementsCount(), 2);
}

TEST_F(AchievementsTest, PointsAndUnlocksCarryOverBetweenRuns) {
  // The store is filled as an earlier run would have left it: 1 point of the 2 required, so a
  // single increment unlocks. FinishGame has only its unlocked flag, which is enough to keep its
  // increment from firing the event again.
  SetPointsRequired(AchievementType::FinishAllContracts, 2);
  world.store->SetInt("achievement-points-FinishAllContracts", 1);
  world.store->SetInt("achievement-isunlocked-FinishGame", 1);
  Start();
  EXPECT_EQ(achievements().CollectedAchievementsCount(), 1);
  achievements().IncrementAchievement(AchievementType::FinishAllContracts);
  EXPECT_EQ(unlocks, std::vector<AchievementType>{AchievementType::FinishAllContracts});
  achievements().IncrementAchievement(AchievementType::FinishGame);
  EXPECT_EQ(unlocks.size(), 1u);
}

// Covers two ways for a type to be unknown: a real type whose model was removed, and the value 42,
// which has no name and is logged as a number. Each gives one error, and no points key is written
// for the removed type.
TEST_F(AchievementsTest, AnUnknownTypeIsLoggedAndCountsNothing) {
  auto& models = world.achievements.achievementModels;
  models.erase(
      std::remove_if(models.begin(), models.end(),
                     [](const auto& m) { return m.achievementType == AchievementType::LoseFirstCargo; }),
      models.end());
  Start();
  EXPECT_NO_THROW(bus().Fire<game::CargoRemovedSignal>());
  EXPECT_NO_THROW(achievements().IncrementAchievement(static_cast<AchievementType>(42)));
  // ASSERT stops the test here when the count is wrong, since the next lines index into the
  // vector.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Achievement type LoseFirstCargo is not in dictionary");
  EXPECT_EQ(errors[1], "Achievement type 42 is not in dictionary");
  EXPECT_FALSE(world.store->HasKey("achievement-points-LoseFirstCargo"));
  EXPECT_TRUE(unlocks.empty());
}

TEST_F(AchievementsTest, ADuplicateModelIsReportedAndTheFirstKept) {
  game::AchievementModel second;
  second.achievementType = AchievementType::DefeatBossEye;
  // The duplicate asks for 5 points and the first model for 1, so a single increment shows which
  // of the two was kept.
  second.pointsRequired = 5;
  second.achievementName = "Second eye";
  world.achievements.achievementModels.push_back(second);
  Start();
  EXPECT_EQ(achievements().AchievementsCount(), 10);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("DefeatBossEye"), std::string::npos) << errors[0];
  achievements().IncrementAchievement(AchievementType::DefeatBossEye);
  EXPECT_EQ(unlocks, std::vector<AchievementType>{AchievementType::DefeatBossEye})
      << "the first model needs 1 point";
}

// One row of the boss table: the level played, whether it is flagged as a boss level, and the
// achievement that should get the point, or nullopt when none should.
struct BossCase {
  int level;
  bool boss;
  std::optional<AchievementType> counted;
};

class BossWinTest : public AchievementsTest, public ::testing::WithParamInterface<BossCase> {};

// Both the flag and the index matter: level 6 counts the eye only when flagged, and a flagged
// level 4 has no boss achievement to count.
TEST_P(BossWinTest, AWonBossLevelCountsItsBossByIndex) {
  const BossCase c = GetParam();
  world.AddStandardScenes();
  MarkBoss(c.level, c.boss);
  Start();
  PlayLevel(c.level);
  bus().Fire<game::LevelWonSignal>();
  // An empty optional compares unequal to every type, so the nullopt rows expect 0 for all three
  // bosses.
  for (AchievementType t : {AchievementType::DefeatBossSatellite, AchievementType::DefeatBossEye,
                            AchievementType::DefeatBossDrill})
    EXPECT_EQ(Points(t), c.counted == t ? 1 : 0) << engine::EnumToString(t);
  // Holds for index 10 too: the won signal for the last level doesn't count FinishGame by itself.
  EXPECT_EQ(Points(AchievementType::FinishGame), 0);
}

INSTANTIATE_TEST_SUITE_P(Indices, BossWinTest,
                         ::testing::Values(BossCase{2, true, AchievementType::DefeatBossSatellite},
                                           BossCase{6, true, AchievementType::DefeatBossEye},
                                           BossCase{10, true, AchievementType::DefeatBossDrill},
                                           BossCase{6, false, std::nullopt},
                                           BossCase{4, true, std::nullopt}));

TEST_F(AchievementsTest, TheLastLevelsFirstFinishComesBeforeItsWinIsSaved) {
  world.AddStandardScenes();
  // Highest level 10 of 11 means that only the last level is still to be won.
  world.store->SetInt("highest-level", kLevels - 1);
  Start();
  PlayLevel(kLevels - 1);
  // A level's end: finished, won, then the win saved.
  bus().Fire<game::LevelFinishedSignal>();
  bus().Fire<game::LevelWonSignal>();
  // This call saves the win. It comes after both signals, so the first finish still read the old
  // progress, and only the finish below sees the campaign as complete.
  world.Resolve<game::LevelController>().LevelWon(3, false);
  EXPECT_EQ(Points(AchievementType::UnlockRainbow), 0) << "the finish saw the campaign still open";
  bus().Fire<game::LevelFinishedSignal>();  // the next level played, also when it is lost
  EXPECT_EQ(Points(AchievementType::UnlockRainbow), 1);
}

TEST_F(AchievementsTest, TheRainbowThatOpensTheCandyLevelCountsAfterItIsSaved) {
  // With two rainbows required, the one from level 3 changes nothing and the one from level 5
  // reaches the number. The point is there as soon as CollectRainbow returns, with no further
  // signal or step.
  world.settings->rainbowsSettings.RainbowsControllerSettings.rainbowsRequired = 2;
  world.store->SetInt("highest-level", kLevels);
  Start();
  auto& rainbows = world.Resolve<game::RainbowController>();
  rainbows.CollectRainbow(3);
  EXPECT_EQ(Points(AchievementType::UnlockCandyLevel), 0);
  rainbows.CollectRainbow(5);
  EXPECT_EQ(Points(AchievementType::UnlockCandyLevel), 1);
}

// Runs the map's contract check without loading a map scene, by creating the component in a scene
// of its own.
class MapContractsTest : public AchievementsTest {
protected:
  void VisitMap() {
    // The counter gives every visit its own scene name, MapVisit0 and then MapVisit1, so a test
    // can visit the map more than once.
    engine::Scene* scene = world.runtime.Scenes().CreateScene("MapVisit" + std::to_string(visits++));
    auto* unlocker = scene->CreateObject("Unlocker")->AddComponent<game::MapAchievementsUnlocker>();
    // Dependencies are injected first, then Start is called by hand, so the check has run when
    // VisitMap returns and the tests needn't step the world.
    world.app.Inject(*unlocker);
    unlocker->Start();
  }
  // Pays each level exactly its maximum, which is 100 coins times the index plus one: 100 for
  // level 0 and 1100 for level 10.
  void PayAllContracts() {
    for (int i = 0; i < kLevels; ++i)
      world.store->SetInt(game::LevelDataController::CoinsKey(i), 100 * (i + 1));
  }
  int visits = 0;
};

TEST_F(MapContractsTest, EveryVisitWithAllContractsCompleteAddsAPoint) {
  PayAllContracts();
  Start();
  VisitMap();
  VisitMap();
  EXPECT_EQ(Points(AchievementType::FinishAllContracts), 2);
  // The line for the last index shows that the check went through the whole list before it gave
  // the point.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Level: 10 | Coins earned: 1100 | Max: 1100"), lines.end());
}

TEST_F(MapContractsTest, TheFirstShortContractStopsTheCheck) {
  PayAllContracts();
  // One coin short of the 500 that level 4 pays. Level 5 is fully paid but must not appear in the
  // log, which shows that the check ended at the first shortfall.
  world.store->SetInt(game::LevelDataController::CoinsKey(4), 499);
  Start();
  VisitMap();
  EXPECT_EQ(Points(AchievementType::FinishAllContracts), 0);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Level: 4 | Coins earned: 499 | Max: 500"), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "Level: 5 | Coins earned: 600 | Max: 600"), lines.end());
}

}  // namespace
