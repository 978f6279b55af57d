// Rainbows after the campaign: which levels may drop one, collecting one (and only for a standard
// level), the saved flags and the win that records a picked-up rainbow.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/di/SignalBus.h"
#include "game/core/GameConst.h"
#include "game/core/GameTestWorld.h"
#include "game/core/LevelController.h"
#include "game/core/RainbowCollectedSignal.h"
#include "game/core/RainbowController.h"
#include "game/core/RainbowDataController.h"
#include "game/core/SceneController.h"

namespace {

using gametest::GameTestWorld;

// Valid indices are 0 to 9, so the same number serves as the first index past the campaign and as
// the unlocked index once the last level is won.
constexpr int kLevels = 10;

class RainbowTest : public ::testing::Test {
protected:
  // Levels 3 and 5 drop rainbows; the campaign has kLevels levels.
  RainbowTest() {
    for (int i : {3, 5}) {
      // Levels are held as const, so the record is copied, changed and put back under a new
      // handle. This happens before Start, which installs the settings.
      auto level = std::make_shared<game::LevelSettings>(
          *world.settings->levelSettings.levels[static_cast<size_t>(i)].Get());
      level->dropsRainbow = true;
      world.settings->levelSettings.levels[static_cast<size_t>(i)] =
          game::LevelSettingsHandle(std::shared_ptr<const game::LevelSettings>(std::move(level)));
    }
    world.settings->rainbowsSettings.RainbowsControllerSettings.rainbowsRequired = 2;
  }
  // `unlocked` is the saved highest-level value; kLevels means the campaign is done. It is stored
  // before the application starts, and the signal counter is attached afterwards because the bus
  // comes from the container.
  void Start(int unlocked) {
    world.store->SetInt("highest-level", unlocked);
    world.StartApp();
    collected_ = world.Resolve<engine::SignalBus>().Subscribe<game::RainbowCollectedSignal>(
        [this](const game::RainbowCollectedSignal&) { ++signals; });
  }
  game::RainbowController& rainbows() { return world.Resolve<game::RainbowController>(); }

  gametest::QuietLog quiet;
  GameTestWorld world{kLevels};
  int signals = 0;
  // Declared after `world` and `signals`, so it is released first, while the bus and the counter
  // its callback uses still exist.
  engine::Subscription collected_;
};

struct DropCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  int unlocked;
  int level;
  bool collectedBefore;
  bool canDrop;
};

class CanDropRainbowTest : public RainbowTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(CanDropRainbowTest, OnlyAfterTheCampaignForAnUncollectedRainbowLevel) {
  const DropCase& c = GetParam();
  // Saved before Start, so the case also needs start-up to leave an existing flag of 1 alone when
  // it creates the missing ones.
  if (c.collectedBefore) world.store->SetInt("rainbow-in-level-" + std::to_string(c.level), 1);
  Start(c.unlocked);
  EXPECT_EQ(rainbows().CanDropRainbow(c.level), c.canDrop);
}

// The first two cases differ only in the unlocked index: with 9 level 3 may not drop its rainbow,
// with 10 it may. The others keep the campaign done and break one further condition each, apart
// from the second rainbow level, which may drop too.
INSTANTIATE_TEST_SUITE_P(
    Levels, CanDropRainbowTest,
    ::testing::Values(DropCase{"campaignNotDone", kLevels - 1, 3, false, false},
                      DropCase{"campaignDone", kLevels, 3, false, true},
                      DropCase{"otherRainbowLevel", kLevels, 5, false, true},
                      DropCase{"levelWithoutRainbow", kLevels, 4, false, false},
                      DropCase{"alreadyCollected", kLevels, 3, true, false},
                      DropCase{"indexAtTheUnlockedIndex", kLevels, kLevels, false, false},
                      DropCase{"candyLevel", kLevels + 1, game::GameConst::CandyLevelIndex, false, false},
                      DropCase{"introLevel", kLevels + 1, game::GameConst::IntroLevelIndex, false, false},
                      DropCase{"negative", kLevels, -1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RainbowTest, EveryStandardLevelGetsAFlagAtStartUp) {
  Start(0);
  // Flags exist for indices 0 to 9, each with 0; the fallback of -1 would show up if one had not
  // been created.
  for (int i = 0; i < kLevels; ++i)
    EXPECT_EQ(world.store->GetInt("rainbow-in-level-" + std::to_string(i), -1), 0) << i;
  EXPECT_FALSE(world.store->HasKey("rainbow-in-level-" + std::to_string(kLevels)));
  EXPECT_EQ(rainbows().RainbowsCollected(), 0);
}

// The fixture requires 2 rainbows, so the candy level stays locked after level 3 and opens with
// level 5.
TEST_F(RainbowTest, CollectingMarksTheLevelFiresTheSignalAndOpensTheCandyLevel) {
  Start(kLevels);
  rainbows().CollectRainbow(3);
  EXPECT_EQ(world.store->GetInt("rainbow-in-level-3", 0), 1);
  EXPECT_EQ(signals, 1);
  EXPECT_FALSE(rainbows().CanDropRainbow(3)) << "a collected rainbow is never offered again";
  EXPECT_FALSE(rainbows().IsCandyUnlocked());
  rainbows().CollectRainbow(5);
  EXPECT_EQ(rainbows().RainbowsCollected(), 2);
  EXPECT_TRUE(rainbows().IsCandyUnlocked());
}

// Indices outside 0 to 9 are ignored without an exception, a signal or a new key, so a caller need
// not check the kind of level first.
TEST_F(RainbowTest, CollectingOutsideTheStandardLevelsChangesNothing) {
  Start(kLevels + 1);
  for (int index : {game::GameConst::CandyLevelIndex, game::GameConst::IntroLevelIndex, kLevels, -1})
    EXPECT_NO_THROW(rainbows().CollectRainbow(index)) << index;
  EXPECT_EQ(signals, 0);
  EXPECT_EQ(rainbows().RainbowsCollected(), 0);
  EXPECT_FALSE(world.store->HasKey("rainbow-in-level-1000"));
}

// Unlike collecting, reading a flag with a bad index throws. The try block is used so that the
// start of the message can be checked as well as the type.
TEST_F(RainbowTest, AskingForAFlagOutsideTheLevelsIsRefused) {
  Start(0);
  auto& data = world.Resolve<game::RainbowDataController>();
  for (int index : {kLevels, -1}) {
    try {
      data.IsCollected(index);
      ADD_FAILURE() << index << " was answered";
    } catch (const std::out_of_range& e) {
      EXPECT_EQ(std::string(e.what()).rfind("levelIndex is out of range", 0), 0u) << e.what();
    }
  }
}

TEST_F(RainbowTest, AWinWithThePickedUpRainbowRecordsIt) {
  Start(kLevels);
  auto& levels = world.Resolve<game::LevelController>();
  // The recipes must be in place before StartLevel, because a scene without one cannot be built.
  world.AddStandardScenes();
  auto& scenes = world.Resolve<game::SceneController>();
  levels.StartLevel(5);
  // Runs frames until the scene controller accepts a transition again, so that the win does not
  // arrive in the middle of the level's loading.
  ASSERT_TRUE(world.StepUntil([&] { return scenes.CanTransition(); }));
  levels.LevelWon(3, /*wasRainbowCollected=*/true);
  EXPECT_EQ(world.store->GetInt("rainbow-in-level-5", 0), 1);
  levels.StartLevel(3);
  ASSERT_TRUE(world.StepUntil([&] { return scenes.CanTransition(); }));
  // Level 3 does have a rainbow, but a win without picking it up must leave its flag at 0 and fire
  // no second signal.
  levels.LevelWon(3, /*wasRainbowCollected=*/false);
  EXPECT_EQ(world.store->GetInt("rainbow-in-level-3", 0), 0);
  EXPECT_EQ(signals, 1);
}

// The win itself still counts, with 2 stars saved under index 1000; only the rainbow part is
// dropped, because the candy level has no flag.
TEST_F(RainbowTest, ACandyLevelWinWithARainbowRecordsNothing) {
  Start(kLevels + 1);
  world.AddStandardScenes();
  auto& levels = world.Resolve<game::LevelController>();
  levels.StartCandyLevel();
  EXPECT_NO_THROW(levels.LevelWon(2, /*wasRainbowCollected=*/true));
  EXPECT_EQ(signals, 0);
  EXPECT_EQ(world.store->GetInt("level-stars-1000", 0), 2);
}

}  // namespace
