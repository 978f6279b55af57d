/*
 * Checks how per-level progress is written to and read from the key-value store, with a bare
 * controller over an in-memory store and no application container. Tests compare the controller's
 * answers with the raw keys, so both the spelling of the keys and the rules for overwriting values
 * are fixed here. Stars and the unlocked index can only rise, deaths count up, and the payout is
 * simply replaced.
 */
#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "game/core/GameConst.h"
#include "game/core/LevelDataController.h"

namespace {

using game::GameConst;
using game::LevelDataController;

class LevelDataControllerTest : public ::testing::Test {
protected:
  // Must stay above `data`, which is built from a reference to the store and destroyed before it.
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
  LevelDataController data{*store};
};

// The keys are written out as literals on purpose: progress already saved under them would no
// longer be found if a spelling changed.
TEST_F(LevelDataControllerTest, PerLevelKeysAreSpelledAsStored) {
  const struct {
    int index;
    const char* stars;
    const char* coins;
    const char* deaths;
  } cases[] = {
      {0, "level-stars-0", "coins-per-level0", "deaths-per-level-0"},
      {3, "level-stars-3", "coins-per-level3", "deaths-per-level-3"},
      {10, "level-stars-10", "coins-per-level10", "deaths-per-level-10"},
      {GameConst::CandyLevelIndex, "level-stars-1000", "coins-per-level1000", "deaths-per-level-1000"},
      {GameConst::IntroLevelIndex, "level-stars-1001", "coins-per-level1001", "deaths-per-level-1001"},
  };
  for (const auto& c : cases) {
    data.SaveStars(c.index, 2);
    data.SaveCoinsEarned(c.index, 40);
    data.IncreaseDeaths(c.index);
    data.IncreaseDeaths(c.index);
    // The fallback of -1 tells a missing key from a stored value.
    EXPECT_EQ(store->GetInt(c.stars, -1), 2) << c.stars;
    EXPECT_EQ(store->GetInt(c.coins, -1), 40) << c.coins;
    EXPECT_EQ(store->GetInt(c.deaths, -1), 2) << c.deaths;
    EXPECT_EQ(data.GetStarsEarned(c.index), 2);
    EXPECT_EQ(data.GetCoinsEarned(c.index), 40);
    EXPECT_EQ(data.GetDeaths(c.index), 2);
  }
  EXPECT_FALSE(store->HasKey("coins-per-level-3")) << "the payout key has no hyphen before the index";
}

// A read is also a write here: asking for a level without a record stores 0 under its key.
TEST_F(LevelDataControllerTest, ReadingAFreshLevelCreatesItsKeyWithZero) {
  EXPECT_EQ(data.GetStarsEarned(4), 0);
  EXPECT_EQ(data.GetUnlockedLevelIndex(), 0);
  EXPECT_TRUE(store->HasKey("level-stars-4"));
  EXPECT_TRUE(store->HasKey("highest-level"));
  EXPECT_EQ(store->GetInt("level-stars-4", -1), 0);
}

TEST_F(LevelDataControllerTest, StarsAreKeptOnlyWhenHigher) {
  data.SaveStars(2, 2);
  data.SaveStars(2, 1);
  EXPECT_EQ(data.GetStarsEarned(2), 2);
  data.SaveStars(2, 3);
  EXPECT_EQ(data.GetStarsEarned(2), 3);
}

// The new index is the larger of the stored one and won + 1. Winning level 2 with 5 stored
// compares 3 with 5 and keeps 5; the candy level, index 1000, gives 1001.
TEST_F(LevelDataControllerTest, UnlockedIndexOnlyRises) {
  const struct {
    int stored;
    int won;
    int expected;
  } cases[] = {
      {0, 0, 1},                                  // first win
      {2, 2, 3},                                  // the next level opens
      {5, 2, 5},                                  // replaying an earlier level changes nothing
      {3, 2, 3},                                  // equal to won + 1: unchanged
      {11, GameConst::CandyLevelIndex, 1001},     // the candy level lifts it past every standard level
      {1001, GameConst::CandyLevelIndex, 1001},   // and only once
  };
  for (const auto& c : cases) {
    store->SetInt("highest-level", c.stored);
    data.SaveLevel(c.won, 1);
    EXPECT_EQ(data.GetUnlockedLevelIndex(), c.expected) << "stored " << c.stored << ", won " << c.won;
  }
}

// Writes 6 behind the controller's back. The next read must return 6 and the next death must make
// it 7, which a value cached from the first read would not.
TEST_F(LevelDataControllerTest, AlwaysSeesTheStoresLatestValue) {
  EXPECT_EQ(data.GetDeaths(1), 0);
  store->SetInt("deaths-per-level-1", 6);
  EXPECT_EQ(data.GetDeaths(1), 6);
  data.IncreaseDeaths(1);
  EXPECT_EQ(store->GetInt("deaths-per-level-1", -1), 7);
  data.SaveCoinsEarned(1, 30);
  data.SaveCoinsEarned(1, 20);
  EXPECT_EQ(data.GetCoinsEarned(1), 20) << "the payout is written unconditionally";
}

}  // namespace
