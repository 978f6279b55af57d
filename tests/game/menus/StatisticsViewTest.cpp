// The statistics screen's figures: the balance and the overall score in the summary (a score
// below zero shown as it is), the all-time deaths and every star, candy level included, in the
// totals row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/DeathCounter.h"
#include "game/core/GameTestWorld.h"
#include "game/core/LevelDataController.h"
#include "game/economy/CoinWallet.h"
#include "game/menus/StatisticsView.h"
#include "game/menus/TotalStatsView.h"

namespace {

// Builds a small statistics scene in code, fills the save through the game's own services and
// reads back four texts. The constructor fixes the score settings and registers the scene before
// the app starts. The scene's callback creates the views and stores the text pointers, which are
// null until then. A test therefore arranges its stars, deaths and coins first, calls Open, and
// reads the texts last.
class StatisticsViewTest : public ::testing::Test {
protected:
  StatisticsViewTest() {
    // With 100 a star and 10 off for a death, the expected scores can be worked out by hand as
    // stars * 100 - deaths * 10.
    world.settings->highscoreSettings.settings.scorePerStar = 100;
    world.settings->highscoreSettings.settings.scorePenaltyPerDeath = 10;
    world.AddStandardScenes();
    world.AddScene("Statistics", [this](engine::Scene& scene, std::vector<engine::Component*>&) {
      engine::GameObject* summary = scene.CreateObject("Summary");
      auto* view = summary->AddComponent<game::StatisticsView>();
      view->coinsText = coins = scene.CreateObject("Coins")->AddComponent<engine::Text>();
      view->highscoreText = score = scene.CreateObject("Score")->AddComponent<engine::Text>();
      auto* totals = scene.CreateObject("Totals")->AddComponent<game::TotalStatsView>();
      totals->totalDeathsText = deaths = scene.CreateObject("Deaths")->AddComponent<engine::Text>();
      totals->totalStarsText = stars = scene.CreateObject("Stars")->AddComponent<engine::Text>();
    });
    world.StartApp();
  }

  void Open() {
    world.runtime.Scenes().LoadScene("Statistics");
    world.Step(2);
  }
  void Die(int times) {
    for (int i = 0; i < times; ++i) world.Resolve<game::DeathCounter>().AddDeath();
  }

  gametest::QuietLog quiet;
  gametest::GameTestWorld world;
  engine::Text *coins = nullptr, *score = nullptr, *deaths = nullptr, *stars = nullptr;
};

TEST_F(StatisticsViewTest, AFreshSaveShowsZeroes) {
  Open();
  EXPECT_EQ(coins->GetText(), "0");
  EXPECT_EQ(score->GetText(), "0");
  EXPECT_EQ(deaths->GetText(), "0");
  EXPECT_EQ(stars->GetText(), "0");
}

TEST_F(StatisticsViewTest, TheScoreCountsEveryStarAndEveryDeath) {
  auto& data = world.Resolve<game::LevelDataController>();
  data.SaveStars(0, 3);
  data.SaveStars(1, 2);
  data.SaveStars(2, 3);
  // The candy level counts like the others: 3 + 2 + 3 + 2 = 10 stars, and 10 * 100 - 7 * 10 = 930.
  // Without it the texts would read 8 and 730.
  data.SaveStars(1000, 2);
  Die(7);
  world.Resolve<game::CoinWallet>().AddCoins(1234);
  Open();
  EXPECT_EQ(coins->GetText(), "1234");
  EXPECT_EQ(score->GetText(), "930");
  EXPECT_EQ(deaths->GetText(), "7");
  EXPECT_EQ(stars->GetText(), "10");
}

TEST_F(StatisticsViewTest, AScoreBelowZeroIsShownAsItIs) {
  world.Resolve<game::LevelDataController>().SaveStars(0, 1);
  // One star against twelve deaths gives 100 - 120 = -20, where a score clamped at zero would show
  // 0.
  Die(12);
  Open();
  EXPECT_EQ(score->GetText(), "-20");
  EXPECT_EQ(deaths->GetText(), "12");
}

}  // namespace
