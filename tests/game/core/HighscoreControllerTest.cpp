// The overall score, the all-time death count and the destruction score fed by the
// SpaceObjectDestroyed signal.
#include <gtest/gtest.h>

#include "engine/di/SignalBus.h"
#include "game/core/DeathCounter.h"
#include "game/core/DestroyedEnemyScoreData.h"
#include "game/core/GameTestWorld.h"
#include "game/core/HighscoreController.h"
#include "game/core/IDeathCounter.h"
#include "game/core/SpaceObjectDestroyed.h"

namespace {

// Sets round score factors before the application is installed. Each test then puts its saved
// progress in the store and calls StartApp itself, so the services start from that data.
class HighscoreTest : public ::testing::Test {
protected:
  HighscoreTest() {
    world.settings->highscoreSettings.settings.scorePerStar = 100;
    world.settings->highscoreSettings.settings.scorePenaltyPerDeath = 10;
  }
  game::HighscoreController& highscore() { return world.Resolve<game::HighscoreController>(); }

  gametest::QuietLog quiet;
  gametest::GameTestWorld world{3};
};

// 3 + 2 + 3 stars from the standard levels and 2 from the candy level make 10, so the score is 10
// * 100 - 7 * 10 = 930.
TEST_F(HighscoreTest, StarsOfEveryLevelAndTheCandyLevelLessThePenaltyPerDeath) {
  world.store->SetInt("level-stars-0", 3);
  world.store->SetInt("level-stars-1", 2);
  world.store->SetInt("level-stars-2", 3);
  world.store->SetInt("level-stars-1000", 2);
  world.store->SetInt("level-stars-1001", 3);  // the intro level is not part of the score
  world.store->SetInt("death-count", 7);
  world.StartApp();
  EXPECT_EQ(highscore().GetTotalStars(), 10);
  EXPECT_EQ(highscore().GetTotalDeaths(), 7);
  EXPECT_EQ(highscore().GetOverallScore(), 930);
}

// 1 * 100 - 12 * 10 = -20: the result is not clamped at zero.
TEST_F(HighscoreTest, MoreDeathsThanStarsMakeTheScoreNegative) {
  world.store->SetInt("level-stars-0", 1);
  world.store->SetInt("death-count", 12);
  world.StartApp();
  EXPECT_EQ(highscore().GetOverallScore(), -20);
}

TEST_F(HighscoreTest, TheDeathCounterWritesEachDeathAndAnswersForItsInterface) {
  world.StartApp();
  auto& counter = world.Resolve<game::DeathCounter>();
  // Both types must resolve to one object; a second counter behind the interface would split the
  // count.
  EXPECT_EQ(&world.Resolve<game::IDeathCounter>(), &counter);
  counter.AddDeath();
  counter.AddDeath();
  EXPECT_EQ(world.store->GetInt("death-count", 0), 2);
  EXPECT_EQ(highscore().GetTotalDeaths(), 2);
}

// The count follows the signals and not their scores: 25 + 0 - 5 gives 20, yet all three objects
// are counted.
TEST_F(HighscoreTest, EveryDestroyedObjectAddsItsScoreAndCountsOnce) {
  world.StartApp();
  auto& bus = world.Resolve<engine::SignalBus>();
  bus.Fire(game::SpaceObjectDestroyed{25});
  bus.Fire(game::SpaceObjectDestroyed{0});
  bus.Fire(game::SpaceObjectDestroyed{-5});
  // Resolved only after the signals were fired, so the listener must already be at work once the
  // application has started.
  auto& score = world.Resolve<game::DestroyedEnemyScoreData>();
  EXPECT_EQ(score.Score(), 20);
  EXPECT_EQ(score.DestroyedCount(), 3);
  EXPECT_EQ(world.store->GetInt("destroyed-enemies-score", 0), 20);
  EXPECT_EQ(world.store->GetInt("destroyed-enemies-count", 0), 3);
}

}  // namespace
