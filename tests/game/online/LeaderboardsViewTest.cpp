// The leaderboard screen: which tier it lists, its tier badge and name, the rows it makes from a
// page (positions, highlight by player id, colours, names shown as plain text) and the JSON line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cloud/ILeaderboards.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/GameTestWorld.h"
#include "game/economy/CoinWallet.h"
#include "game/online/LeaderboardItemView.h"
#include "game/online/LeaderboardsView.h"
#include "game/online/TierIconsView.h"

namespace {

using cloud::CloudErrorCode;
using cloud::CloudResult;
using cloud::LeaderboardEntry;
using cloud::LeaderboardScoresPage;

// Answers at once from what the test put in: the player's entry (NotFound when empty) and one page
// (refused when empty); records the tiers asked for.
class FixedLeaderboards : public cloud::ILeaderboards {
public:
  // The screen only reads the board, so a post is refused here and no test looks at it.
  engine::ValueTask<CloudResult<LeaderboardEntry>> AddPlayerScoreAsync(std::string, double) override {
    co_return CloudResult<LeaderboardEntry>::Failure(CloudErrorCode::Unavailable, "offline");
  }
  // NotFound, rather than a general failure, is how the case of a player without an entry reaches
  // the view; with own set, a copy of it is returned.
  engine::ValueTask<CloudResult<LeaderboardEntry>> GetPlayerScoreAsync(std::string) override {
    if (!own) co_return CloudResult<LeaderboardEntry>::Failure(CloudErrorCode::NotFound, "no entry");
    co_return CloudResult<LeaderboardEntry>::Success(*own);
  }
  engine::ValueTask<CloudResult<LeaderboardScoresPage>> GetScoresByTierAsync(std::string, std::string tier,
                                                                             int limit) override {
    // The tier and the limit are noted before the answer is chosen, so a refused page still leaves
    // a trace. The failed-page test relies on this to show that the request was made.
    tiersAsked.push_back(tier);
    limits.push_back(limit);
    if (!page) co_return CloudResult<LeaderboardScoresPage>::Failure(CloudErrorCode::Unavailable, "offline");
    co_return CloudResult<LeaderboardScoresPage>::Success(*page);
  }

  // Both answers are read at the time of the call, so a test sets them before it loads the scene.
  std::optional<LeaderboardEntry> own;
  std::optional<LeaderboardScoresPage> page;
  std::vector<std::string> tiersAsked;
  std::vector<int> limits;
};

// The third value is 0 for each entry made here, so the positions 1 and 3 expected in the row test
// cannot come from the entry; they have to come from its place in the page.
LeaderboardEntry Entry(std::string id, std::string name, double score, std::string tier) {
  return {std::move(id), std::move(name), 0, score, std::move(tier), "2026-12-25T12:00:00Z"};
}

class LeaderboardsViewTest : public ::testing::Test {
protected:
  // The binding and the scene builder are handed over before StartApp. The service is bound by
  // address, so a test can change its answers between two loads of the scene without starting the
  // app again.
  LeaderboardsViewTest() {
    world.extraAppBindings = [this](engine::DiContainer& app) {
      app.Bind<cloud::ILeaderboards>().FromInstance(&service);
    };
    world.AddScene("Leaderboards", [this](engine::Scene& scene, std::vector<engine::Component*>&) {
      auto* view = scene.CreateObject("Leaderboards")->AddComponent<game::LeaderboardsView>();
      // The fixture's pointers are set inside the builder, so they refer to the objects it made
      // last. A test reads them only after Open.
      view->coinsText = coins = scene.CreateObject("Coins")->AddComponent<engine::Text>();
      view->tierName = tierName = scene.CreateObject("TierName")->AddComponent<engine::Text>();
      // A text that is no tier name lets a test tell a label the view never wrote from one it set
      // to the first tier.
      tierName->SetText("as in the scene");
      auto* icons = scene.CreateObject("Icons")->AddComponent<game::TierIconsView>();
      icons->tier1 = tier[0] = scene.CreateObject("Tier1");
      icons->tier2 = tier[1] = scene.CreateObject("Tier2");
      icons->tier3 = tier[2] = scene.CreateObject("Tier3");
      view->tierIcons = icons;
    });
    world.StartApp();
  }
  // The view makes two requests one after the other, first the player's entry and then the page of
  // its tier. The three frames give it time to start and to finish both before a test reads the
  // labels.
  void Open() {
    world.runtime.Scenes().LoadScene("Leaderboards");
    world.Step(3);
  }
  std::vector<bool> IconsShown() {
    return {tier[0]->ActiveSelf(), tier[1]->ActiveSelf(), tier[2]->ActiveSelf()};
  }

  // Declared before world, so it is in force while the world is built and until it has been torn
  // down.
  gametest::QuietLog quiet;
  gametest::GameTestWorld world{3};
  FixedLeaderboards service;
  // These stay null until the scene builder has run.
  engine::Text *coins = nullptr, *tierName = nullptr;
  engine::GameObject* tier[3] = {};
};

// The cases separate the tier id that is sent from the tier that is shown. For "Gold" the service
// is asked for "Gold" unchanged, while the badge and name fall back to the first tier. An empty id
// is different: it is replaced by "Tier1" before the request is made.
TEST_F(LeaderboardsViewTest, TheScreenListsThePlayersTierAndShowsItsBadgeAndName) {
  struct Case {
    const char* what;
    std::optional<LeaderboardEntry> own;
    const char* tierAsked;
    std::vector<bool> icons;
    const char* name;
  } cases[] = {
      {"no entry yet", std::nullopt, "Tier1", {true, false, false}, "Novice"},
      {"an entry with no tier id", Entry("p1", "Pilot", 10, ""), "Tier1", {true, false, false}, "Novice"},
      {"Tier2", Entry("p1", "Pilot", 1200, "Tier2"), "Tier2", {false, true, false}, "Advanced"},
      {"Tier3", Entry("p1", "Pilot", 2600, "Tier3"), "Tier3", {false, false, true}, "Pro"},
      {"an unknown tier id is asked for as returned, shown as the first",
       Entry("p1", "Pilot", 5, "Gold"),
       "Gold",
       {true, false, false},
       "Novice"},
  };
  // The coins are added once, outside the loop. The wallet is resolved from the app and not from
  // the scene, so each newly loaded screen has to show the same 321.
  world.Resolve<game::CoinWallet>().AddCoins(321);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    service.own = c.own;
    // A page without entries is still a success, so the view goes on to set the badge and the
    // name. Leaving page empty would take the refusal path instead.
    service.page = LeaderboardScoresPage{0, 500, 0, {}};
    // Clearing the list makes the size check below count the requests of this load alone. The
    // limits are not cleared, which is why only the last one is read.
    service.tiersAsked.clear();
    Open();
    ASSERT_EQ(service.tiersAsked.size(), 1u);
    EXPECT_EQ(service.tiersAsked[0], c.tierAsked);
    EXPECT_EQ(service.limits.back(), 500);
    EXPECT_EQ(IconsShown(), c.icons);
    EXPECT_EQ(tierName->GetText(), c.name);
    EXPECT_EQ(coins->GetText(), "321");
  }
}

// No page is set, so the service refuses it. The entry says Tier3 and that tier is asked for, yet
// the label keeps its scene text: the name is written only once a page has arrived, not as soon as
// the tier is known.
TEST_F(LeaderboardsViewTest, AFailedPageLeavesTheTierAsTheSceneHasIt) {
  service.own = Entry("p1", "Pilot", 2600, "Tier3");
  Open();
  EXPECT_EQ(tierName->GetText(), "as in the scene");
  EXPECT_EQ(service.tiersAsked, std::vector<std::string>{"Tier3"});
}

// The entries p7 and p1 share the name "Ace", so a comparison by name would highlight rows 0 and
// 1. Only row 1, whose id is p1, may be highlighted.
TEST(LeaderboardRowsTest, RowsKeepTheServiceOrderAndHighlightThePlayerByIdNotByName) {
  LeaderboardScoresPage page{0,
                             500,
                             3,
                             {Entry("p7", "Ace", 2400, "Tier2"), Entry("p1", "Ace", 1800, "Tier2"),
                              Entry("p9", "Zed", 1200, "Tier2")}};
  const auto rows = game::LeaderboardsView::BuildRows(page, Entry("p1", "Ace", 1800, "Tier2"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Position, 1);
  EXPECT_EQ(rows[2].Position, 3);
  EXPECT_EQ(rows[0].Score, 2400.0);
  EXPECT_FALSE(rows[0].ShouldShowHighlight) << "a namesake is not the player";
  EXPECT_TRUE(rows[1].ShouldShowHighlight);
  EXPECT_FALSE(rows[2].ShouldShowHighlight);
  EXPECT_EQ(rows[1].ToString(), "Position: 2");
  // Without an entry of the player's own there is no id to compare, so no row is highlighted.
  for (const auto& row : game::LeaderboardsView::BuildRows(page, std::nullopt))
    EXPECT_FALSE(row.ShouldShowHighlight);
}

// The name holds markup, a line break, quotes and the byte 0xff, which is not valid UTF-8 by
// itself. The line must come out as pure ASCII without a raw line break, so one page stays one
// line.
TEST(LeaderboardRowsTest, TheJsonLineIsOneEscapedLine) {
  LeaderboardScoresPage page{0, 500, 1, {Entry("p1", "<color=red>Ace</color>\n\"x\"\xff", 120, "Tier1")}};
  const std::string line = game::LeaderboardsView::PageAsJson(page);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find("\\n\\\"x\\\""), std::string::npos) << line;
  EXPECT_NE(line.find("\"score\":120"), std::string::npos) << line;
  // The loop variable has to be unsigned. Where char is signed, the byte 0xff would read as -1 and
  // pass a check for less than 0x80.
  for (unsigned char ch : line) EXPECT_LT(ch, 0x80) << line;
}

class LeaderboardItemViewTest : public ::testing::Test {
protected:
  // The row is built from plain objects without a scene or an app, because Setup is called
  // directly and no frame has to run.
  LeaderboardItemViewTest() {
    view = object.AddComponent<game::LeaderboardItemView>();
    view->positionLabel = position = positionObject.AddComponent<engine::Text>();
    view->nameLabel = name = nameObject.AddComponent<engine::Text>();
    view->scoreLabel = score = scoreObject.AddComponent<engine::Text>();
    view->whiteBackground = &white;
    view->blueBackground = &blue;
    view->highlight = &highlight;
  }
  engine::GameObject object{"Row"}, white{"White"}, blue{"Blue"}, highlight{"Highlight"};
  engine::GameObject positionObject{"Position"}, nameObject{"Name"}, scoreObject{"Score"};
  game::LeaderboardItemView* view = nullptr;
  engine::Text *position = nullptr, *name = nullptr, *score = nullptr;
};

// Both colours appear with and without the highlight (rows 1 and 5 are white, rows 2 and 4 blue),
// so the two cannot be tied together. One view serves all the cases: row 3 comes after the
// highlighted row 2, so Setup must also switch off what an earlier call switched on.
TEST_F(LeaderboardItemViewTest, OddRowsAreWhiteEvenRowsBlueAndTheHighlightFollowsTheData) {
  struct Case {
    int position;
    bool highlighted;
    bool white;
  } cases[] = {{1, false, true},  {2, true, false}, {3, false, true},
               {4, false, false}, {5, true, true},  {6, false, false}};
  for (const Case& c : cases) {
    view->Setup({c.position, 120, "Ace", c.highlighted});
    EXPECT_EQ(position->GetText(), std::to_string(c.position));
    EXPECT_EQ(score->GetText(), "120");
    EXPECT_EQ(white.ActiveSelf(), c.white) << c.position;
    EXPECT_EQ(blue.ActiveSelf(), !c.white) << c.position;
    EXPECT_EQ(highlight.ActiveSelf(), c.highlighted) << c.position;
  }
  // A whole score is shown without decimals, as 120 above, but a fraction is kept and not rounded.
  view->Setup({1, 12.5, "Ace", false});
  EXPECT_EQ(score->GetText(), "12.5");
}

TEST_F(LeaderboardItemViewTest, MarkupInANameIsShownNotApplied) {
  view->Setup({1, 0, "<color=#ff0000>Ace</color>", false});
  // The first check gives the second its worth: if Escape returned its input unchanged, the
  // equality alone would still pass with live markup in the label.
  EXPECT_NE(name->GetText(), "<color=#ff0000>Ace</color>");
  EXPECT_EQ(name->GetText(), engine::RichText::Escape("<color=#ff0000>Ace</color>"));
}

}  // namespace
