// Posting the overall star score after a won level: what is posted, when nothing is, what is kept
// after a failure and after posts that end out of order.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "cloud/ILeaderboards.h"
#include "engine/di/DiContainer.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/GameTestWorld.h"
#include "game/core/LevelController.h"
#include "game/core/SceneController.h"
#include "game/online/LeaderboardsController.h"
#include "game/online/StarLeaderboardController.h"

namespace {

using cloud::CloudErrorCode;
using cloud::CloudResult;
using cloud::LeaderboardEntry;
using cloud::LeaderboardScoresPage;

// A leaderboard service that records each post and answers it when the test says so: every post
// waits until `answers` holds its index (true = accepted, false = refused), so a test can answer
// posts in any order.
class ScriptedLeaderboards : public cloud::ILeaderboards {
public:
  // The flag answered is set when the waiting call goes on, so a test can check that a late answer
  // was really handled and not just written down.
  struct Post {
    std::string board;
    double score = 0;
    bool answered = false;
  };

  engine::ValueTask<CloudResult<LeaderboardEntry>> AddPlayerScoreAsync(std::string leaderboardId,
                                                                       double score) override {
    // The index is taken before the post is added, so the first call waits for answer 0 and the
    // second for answer 1, in whatever order the answers come.
    const size_t index = posts.size();
    posts.push_back({leaderboardId, score, false});
    // The lookup uses count because operator[] would insert a missing index as false, and the post
    // would then count as refused without the test having said so.
    co_await engine::WaitUntil([this, index] { return answers.count(index) > 0; });
    // The post is reached by index again after the wait. Later posts may have made the vector grow
    // in the meantime, and a reference taken before the wait would then dangle.
    posts[index].answered = true;
    if (!answers[index])
      co_return CloudResult<LeaderboardEntry>::Failure(CloudErrorCode::Unavailable, "offline");
    co_return CloudResult<LeaderboardEntry>::Success(LeaderboardEntry{"p1", "Pilot", 0, score, "Tier1", ""});
  }
  engine::ValueTask<CloudResult<LeaderboardEntry>> GetPlayerScoreAsync(std::string) override {
    co_return CloudResult<LeaderboardEntry>::Failure(CloudErrorCode::NotFound, "no entry");
  }
  engine::ValueTask<CloudResult<LeaderboardScoresPage>> GetScoresByTierAsync(std::string, std::string,
                                                                             int) override {
    co_return CloudResult<LeaderboardScoresPage>::Failure(CloudErrorCode::Unavailable, "offline");
  }

  std::vector<Post> posts;
  // An answer may be entered before its post exists; that post then finds it at its first check
  // and need not wait for the test.
  std::map<size_t, bool> answers;
};

class StarLeaderboardTest : public ::testing::Test {
protected:
  // Only settings and bindings are prepared here. Each test starts the app itself, because the
  // stored stars and the last sent score have to be in place before that.
  StarLeaderboardTest() {
    world.settings->highscoreSettings.settings.scorePerStar = 100;
    world.settings->highscoreSettings.settings.scorePenaltyPerDeath = 10;
    world.extraAppBindings = [this](engine::DiContainer& app) {
      app.Bind<cloud::ILeaderboards>().FromInstance(&service);
    };
  }

  // 3 + 2 + 3 stars and 2 candy stars, 7 deaths: 930.
  void StoreScoreOf930() {
    // Ten stars at 100 each make 1000, and 7 deaths at 10 each take off 70, which leaves 930. The
    // key ending in 1000 holds the stars of the candy level.
    world.store->SetInt("level-stars-0", 3);
    world.store->SetInt("level-stars-1", 2);
    world.store->SetInt("level-stars-2", 3);
    world.store->SetInt("level-stars-1000", 2);
    world.store->SetInt("death-count", 7);
  }
  // The default of -1 keeps a missing key apart from a stored 0. Tests that expect 0 after the app
  // has started therefore also show that the key exists by then.
  int Saved() { return world.store->GetInt(game::StarLeaderboardController::LastScoreSentKey, -1); }
  // Level 1001 is begun through StartIntroLevel, any other number through StartLevel. The win is
  // reported only when the scene controller can take a transition again, since starting a level
  // takes some frames. A failed ASSERT leaves only this helper, not the test that called it.
  void Win(int level, int stars) {
    auto& levels = world.Resolve<game::LevelController>();
    level == 1001 ? levels.StartIntroLevel() : levels.StartLevel(level);
    ASSERT_TRUE(world.StepUntil([&] { return world.Resolve<game::SceneController>().CanTransition(); }));
    levels.LevelWon(stars, false);
  }

  gametest::QuietLog quiet;
  gametest::GameTestWorld world{3};
  ScriptedLeaderboards service;
};

TEST_F(StarLeaderboardTest, AWinPostsTheOverallScoreToTheStarBoardAndKeepsItOnceAccepted) {
  StoreScoreOf930();
  world.store->SetInt("level-stars-0", 0);  // level 0 is won now with its 3 stars
  world.StartApp();
  world.AddStandardScenes();
  Win(0, 3);
  ASSERT_EQ(service.posts.size(), 1u);
  EXPECT_EQ(service.posts[0].board, "Star_Leaderboards");
  // Before the win the store holds 7 stars, worth 700 - 70 = 630. A post of 930 shows that the 3
  // new stars were stored before the score was worked out.
  EXPECT_EQ(service.posts[0].score, 930.0);
  world.Step(3);
  EXPECT_EQ(Saved(), 0) << "nothing is saved before the service answers";
  service.answers[0] = true;
  // The value is saved by the call that has been waiting, so it needs frames after the answer to
  // go on.
  world.Step(2);
  EXPECT_EQ(Saved(), 930);
}

// A post needs a score strictly above the saved one: 930 against 930 and 930 against 1000 both
// stay at home. On a fresh install the score is 0 and so is the saved value, so nothing is sent
// either.
TEST_F(StarLeaderboardTest, AScoreNotAboveTheLastAcceptedOneIsNeverPosted) {
  struct Case {
    const char* what;
    int lastSent;
    bool scoreOf930;
  } cases[] = {
      {"the same score again (a replay with no gain)", 930, true},
      {"a score that went down after a death", 1000, true},
      {"a score of 0 on a fresh install", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has a world of its own, since the last sent score must be in the store before the
    // app starts and one world is started only once here.
    gametest::GameTestWorld local{3};
    local.settings->highscoreSettings.settings.scorePerStar = 100;
    local.settings->highscoreSettings.settings.scorePenaltyPerDeath = 10;
    ScriptedLeaderboards quietService;
    local.extraAppBindings = [&](engine::DiContainer& app) {
      app.Bind<cloud::ILeaderboards>().FromInstance(&quietService);
    };
    if (c.scoreOf930) {
      // The same stars and deaths as in StoreScoreOf930, which writes to the fixture's world and
      // so cannot fill this one.
      local.store->SetInt("level-stars-0", 3);
      local.store->SetInt("level-stars-1", 2);
      local.store->SetInt("level-stars-2", 3);
      local.store->SetInt("level-stars-1000", 2);
      local.store->SetInt("death-count", 7);
    }
    local.store->SetInt("last_overall_score_sent", c.lastSent);
    local.StartApp();
    local.Resolve<game::StarLeaderboardController>().TryUpdateScore();
    local.Step(3);
    EXPECT_TRUE(quietService.posts.empty());
    EXPECT_EQ(local.store->GetInt("last_overall_score_sent", -1), c.lastSent);
  }
}

TEST_F(StarLeaderboardTest, AFailedPostKeepsTheOldValueAndTheNextWinTriesAgain) {
  StoreScoreOf930();
  world.store->SetInt("last_overall_score_sent", 500);
  world.StartApp();
  auto& star = world.Resolve<game::StarLeaderboardController>();
  // Both answers are given in advance: post 0 is refused, post 1 accepted.
  service.answers = {{0, false}, {1, true}};
  star.TryUpdateScore();
  world.Step(3);
  // The saved score must stay at 500 after the refusal. Had 930 been saved, the next call would
  // find nothing higher to send and the score would never reach the board.
  EXPECT_EQ(Saved(), 500);
  star.TryUpdateScore();
  world.Step(3);
  ASSERT_EQ(service.posts.size(), 2u);
  EXPECT_EQ(service.posts[1].score, 930.0);
  EXPECT_EQ(Saved(), 930);
}

// Without deaths, 3 stars are worth 300 and 6 are worth 600. The second post goes out while the
// first still waits, because a score is compared with the last accepted one, which is still 0. For
// the same reason the comparison made before posting is not enough: when the 300 is accepted, 600
// is already saved, and it must stay.
TEST_F(StarLeaderboardTest, APostThatEndsAfterABetterOneNeverLowersTheSavedScore) {
  world.store->SetInt("level-stars-0", 3);
  world.StartApp();
  auto& star = world.Resolve<game::StarLeaderboardController>();
  star.TryUpdateScore();  // posts 300 and waits
  world.store->SetInt("level-stars-1", 3);
  star.TryUpdateScore();  // posts 600 and waits
  // No frame has run yet, so both calls reached the service before they returned.
  ASSERT_EQ(service.posts.size(), 2u);
  EXPECT_EQ(service.posts[1].score, 600.0);
  service.answers[1] = true;
  world.Step(2);
  EXPECT_EQ(Saved(), 600);
  service.answers[0] = true;  // the 300 post is accepted after the 600 one
  world.Step(2);
  // Without this check the last one would also pass if the 300 post were still waiting.
  EXPECT_TRUE(service.posts[0].answered);
  EXPECT_EQ(Saved(), 600);
}

// The stored score of 930 is above the saved 0, so an ordinary win would post it. That nothing is
// sent is therefore due to the intro level alone.
TEST_F(StarLeaderboardTest, TheIntroLevelPostsNothing) {
  StoreScoreOf930();
  world.StartApp();
  world.AddStandardScenes();
  Win(1001, 3);
  world.Step(3);
  EXPECT_TRUE(service.posts.empty());
  EXPECT_EQ(Saved(), 0);
}

// The ids are matched exactly, including the case of the letters: "tier3" is not Tier3. Whatever
// does not match, the empty text included, reads as Tier1, so a caller always gets a usable tier.
TEST(LeaderboardTierTest, TheThreeTierIdsAndAnyOtherTextReadAsTheirTier) {
  struct Case {
    const char* id;
    game::LeaderboardTier tier;
  } cases[] = {{"Tier1", game::LeaderboardTier::Tier1}, {"Tier2", game::LeaderboardTier::Tier2},
               {"Tier3", game::LeaderboardTier::Tier3}, {"", game::LeaderboardTier::Tier1},
               {"tier3", game::LeaderboardTier::Tier1}, {"Tier4", game::LeaderboardTier::Tier1}};
  for (const Case& c : cases)
    EXPECT_EQ(game::LeaderboardsController::GetLeaderboardTier(c.id), c.tier) << c.id;
}

}  // namespace
