// The win and loss screens on a real game scene: when each star and each earnings row shows, what
// the counters count to, the contract line, the loss screen's curtain and counter in their order,
// and the value labels that must never print float noise or negative people.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/economy/GameSceneTestKit.h"
#include "game/economy/LevelCoinsRetriever.h"
#include "game/ui/ActivableObject.h"
#include "game/ui/CoinsCollectedView.h"
#include "game/ui/DeadPassengersView.h"
#include "game/ui/DeliveredPassengersView.h"
#include "game/ui/LevelLostView.h"
#include "game/ui/LevelWonContractFinishedView.h"
#include "game/ui/LevelWonView.h"
#include "game/ui/LoseCoinsText.h"
#include "game/ui/PassangersLostText.h"
#include "game/ui/ScoreTextUpdater.h"
#include "game/ui/StarCoinBonusText.h"

namespace levelend_test {
namespace {

// Plays wins and losses in a game scene built in code and checks when each part of the end screens
// appears and what it prints. BuildScreens adds both screens on top of BuildGame and stores
// pointers to their rows, counters and labels; these stay null until the scene is built, so tests
// start the game before using them. Settings and stored values are mostly changed before that
// start. Win tests go through WinTimeline, which ends the level and notes when each object first
// shows, and ExpectAt then compares those times with the expected beats. Loss tests follow the
// curtain, the screen and the counter step by step.
constexpr float kFrame = 1.0f / 60;

// The curtain's two states, built in code (the real ones are content).
struct CurtainAnimations {
  // All three states play the same half-second fade, so tests can tell them apart only by state
  // name. The clip is parsed first because the resolver hands out the address of fade while the
  // controller is being read.
  CurtainAnimations() {
    std::string error;
    const auto clip = nlohmann::json::parse(
        R"({"length": 0.5, "tracks": [{"property": "alpha", "keys": [[0, 0], [0.5, 1]]}]})");
    EXPECT_TRUE(engine::AnimationClip::FromJson(clip, "Fade", fade, error)) << error;
    const auto states = nlohmann::json::parse(R"({"states": [{"name": "Idle", "clip": "Fade"},
      {"name": "Open", "clip": "Fade"}, {"name": "Close", "clip": "Fade"}]})");
    EXPECT_TRUE(engine::AnimatorController::FromJson(
        states, "Curtain", [this](std::string_view, std::string&) { return &fade; }, controller, error))
        << error;
  }
  engine::AnimationClip fade;
  engine::AnimatorController controller;
};

class LevelEndScreensTest : public GameSceneFixture {
protected:
  LevelEndScreensTest() {
    world.AddScene("Game", [this](Scene& scene, std::vector<engine::Component*>& installers) {
      BuildGame(scene, installers);
      BuildScreens(scene);
    });
    // With these fares one economy and one first-class passenger bring 5 + 25 = 30. Ten persons
    // per cargo makes two lost passengers read as 20 people.
    auto& fares = world.settings->incomeSettings.CargoCoins;
    fares.coinsPerEconomyCargo = 5;
    fares.coinsPerFirstClassCargo = 25;
    fares.allStarBonusMultiplier = 0.25f;
    world.settings->playerSettings.CargoSettings.personsPerCargo = 10;
  }

  // The active flag is the child's own: a child created active under a screen that is off still
  // does not count as active in the hierarchy until the screen opens.
  GameObject* Child(Scene& scene, GameObject* parent, const std::string& name, bool active = true) {
    GameObject* go = scene.CreateObject(name);
    go->SetParent(parent, false);
    go->SetActive(active);
    return go;
  }
  game::ScoreTextUpdater* Counter(GameObject* go, float updateDelay) {
    auto* counter = go->AddComponent<game::ScoreTextUpdater>();
    counter->scoreText = go->AddComponent<engine::Text>();
    counter->updateDelay = updateDelay;
    return counter;
  }

  // Each view sits on a root object and not on the screen it opens, so keeping the screen off does
  // not switch off the view that must react to the win or loss.
  void BuildScreens(Scene& scene) {
    GameObject* won = scene.CreateObject("Won");
    wonView = won->AddComponent<game::LevelWonView>();
    GameObject* wonScreen = Child(scene, won, "Screen", false);
    wonView->activableLevelWon = wonScreen->AddComponent<game::ActivableObject>();
    // The stars are active from the start, hidden only by their parent. If one appears later than
    // the screen, the view itself must have switched it off first.
    for (size_t i = 0; i < 3; ++i)
      wonView->starObjects[i] = stars[i] = Child(scene, wonScreen, "Star " + std::to_string(i));
    // The rows start off, so it takes the view to reveal them. Each chained assignment gives the
    // same counter to the row's view and to the fixture, which lets a test read exactly what the
    // view drives.
    coinsRow = Child(scene, wonScreen, "Coins", false);
    coinsRow->AddComponent<game::CoinsCollectedView>()->scoreTextUpdater = coinsCounter =
        Counter(coinsRow, 0.5f);
    faresRow = Child(scene, wonScreen, "Fares", false);
    faresRow->AddComponent<game::DeliveredPassengersView>()->scoreTextUpdater = faresCounter =
        Counter(faresRow, 0.5f);
    bonusRow = Child(scene, wonScreen, "Bonus", false);
    auto* bonus = bonusRow->AddComponent<game::StarCoinBonusText>();
    bonus->text = bonusText = bonusRow->AddComponent<engine::Text>();
    wonView->coinsCollectedGO = coinsRow;
    wonView->passengersDeliveredGO = faresRow;
    wonView->starBonusGo = bonusRow;
    wonView->totalScoreUpdater = total = Counter(Child(scene, wonScreen, "Total"), 0.5f);
    contract = Child(scene, wonScreen, "Contract", false);
    auto* contractView = contract->AddComponent<game::LevelWonContractFinishedView>();
    contractView->contractCoinsText = contractText = contract->AddComponent<engine::Text>();
    wonView->contractView = contractView;
    // Created active so that the win without a rainbow proves the view turns it off.
    wonView->rainbowGO = rainbow = Child(scene, wonScreen, "Rainbow");

    GameObject* lost = scene.CreateObject("Lost");
    lostView = lost->AddComponent<game::LevelLostView>();
    lostScreen = Child(scene, lost, "Screen", false);
    lostView->activableLevelLost = lostScreen->AddComponent<game::ActivableObject>();
    lostView->deathCountText = deaths = Counter(Child(scene, lostScreen, "Deaths"), 0.5f);
    lostView->deathText = deathLine = Child(scene, lostScreen, "Line")->AddComponent<engine::Text>();
    GameObject* people = Child(scene, lostScreen, "People");
    auto* lostPeople = people->AddComponent<game::PassangersLostText>();
    lostPeople->text = peopleText = people->AddComponent<engine::Text>();
    GameObject* dead = Child(scene, lostScreen, "Dead");
    dead->AddComponent<game::DeadPassengersView>()->scoreTextUpdater = deadCounter = Counter(dead, 0);
    GameObject* lostCoins = Child(scene, lostScreen, "Coins");
    lostCoins->AddComponent<game::LoseCoinsText>()->totalScoreUpdater = lostCoinsCounter =
        Counter(lostCoins, 0);
    // The curtain hangs from the root and not from the screen, because it has to play while the
    // screen is still off. It starts active so a test can see the view hide it.
    curtainObject = Child(scene, lost, "Curtain");
    curtain = curtainObject->AddComponent<engine::Animator>();
    curtain->SetController(&animations.controller);
    lostView->blackScreenAnimator = curtain;
  }

  // Game seconds from OnLevelWon until each watched object first showed.
  std::map<std::string, float> WinTimeline(float seconds) {
    // Negative means the win has not happened yet; game time never goes below zero, so any real
    // win time ends the wait.
    float wonAt = -1;
    auto won = InGame<game::LevelWonController>().OnLevelWon.Subscribe([&] {
      onLevelWon = true;
      wonAt = Now();
    });
    std::map<std::string, float> firstShown;
    const std::map<std::string, GameObject*> watched = {
        {"star 0", stars[0]}, {"star 1", stars[1]}, {"star 2", stars[2]},  {"coins", coinsRow},
        {"fares", faresRow},  {"bonus", bonusRow},  {"contract", contract}};
    // The win event may come some frames after the time runs out, so the clock for the timeline
    // starts at the event and not here.
    finisher->TimeRanOut();
    EXPECT_TRUE(world.StepUntil([&] { return wonAt >= 0; }, 600));
    // Objects are looked at before the first step, so one that shows in the very frame of the win
    // is recorded at about 0. Only the first sighting is kept; hiding and showing again changes
    // nothing.
    for (float t = 0; t <= seconds; t += kFrame) {
      for (const auto& [name, go] : watched)
        if (go->ActiveInHierarchy() && !firstShown.count(name)) firstShown[name] = Now() - wonAt;
      world.Step();
    }
    return firstShown;
  }
  float Now() { return world.runtime.GetTime().GameTime(); }

  // The animator takes the controller by address, so it is held in the fixture and not in a local
  // of BuildScreens.
  CurtainAnimations animations;
  game::LevelWonView* wonView = nullptr;
  GameObject* stars[3] = {};
  GameObject *coinsRow = nullptr, *faresRow = nullptr, *bonusRow = nullptr, *contract = nullptr,
             *rainbow = nullptr;
  game::ScoreTextUpdater *coinsCounter = nullptr, *faresCounter = nullptr, *total = nullptr;
  engine::Text *bonusText = nullptr, *contractText = nullptr;
  game::LevelLostView* lostView = nullptr;
  GameObject *lostScreen = nullptr, *curtainObject = nullptr;
  engine::Animator* curtain = nullptr;
  game::ScoreTextUpdater *deaths = nullptr, *deadCounter = nullptr, *lostCoinsCounter = nullptr;
  engine::Text *deathLine = nullptr, *peopleText = nullptr;
};

// Within the frames the chained waits may overrun.
void ExpectAt(const std::map<std::string, float>& timeline, const std::string& name, float seconds) {
  auto it = timeline.find(name);
  // A missing name ends this helper before the iterator is read, but the calling test carries on
  // with its next check.
  ASSERT_NE(it, timeline.end()) << name << " never showed";
  EXPECT_GE(it->second, seconds - 1e-3f) << name;
  // The window opens at the beat and closes three frames later: for 1.5 s it runs from 1.499 to
  // 1.551.
  EXPECT_LE(it->second, seconds + 3 * kFrame + 1e-3f) << name;
}

TEST_F(LevelEndScreensTest, AThreeStarWinRevealsEveryStarAndEveryRowOnItsBeat) {
  Start();
  CollectCoins(4);
  const auto timeline = WinTimeline(4);
  // Stars come half a second apart from 1 s and rows a second apart from 0, so the last star and
  // the bonus row share the 2 s beat.
  ExpectAt(timeline, "star 0", 1.0f);
  ExpectAt(timeline, "star 1", 1.5f);
  ExpectAt(timeline, "star 2", 2.0f);
  ExpectAt(timeline, "coins", 0);
  ExpectAt(timeline, "fares", 1);
  ExpectAt(timeline, "bonus", 2);
  EXPECT_FALSE(timeline.count("contract")) << "Level-0 pays 100 over all plays; this one paid 43";
  // 4 coins, then 5 + 25 in fares, then ceiling(1.25 x 34).
  EXPECT_EQ(coinsCounter->CurrentScore(), 4);
  EXPECT_EQ(faresCounter->CurrentScore(), 30);
  EXPECT_EQ(total->CurrentScore(), 43);
  EXPECT_EQ(bonusText->GetText(), "25%");
  EXPECT_FALSE(rainbow->ActiveSelf()) << "no rainbow was picked up";
}

TEST_F(LevelEndScreensTest, AOneStarWinShowsOneStarAndNoBonusRow) {
  content = {1, false};  // a marked enemy that is never destroyed
  Start();
  CollectCoins(2);
  LosePassenger();  // the first-class passenger in the last seat
  const auto timeline = WinTimeline(4);
  ExpectAt(timeline, "star 0", 1.0f);
  EXPECT_FALSE(timeline.count("star 1"));
  EXPECT_FALSE(timeline.count("star 2"));
  ExpectAt(timeline, "fares", 1);
  EXPECT_FALSE(timeline.count("bonus"));
  // Without all stars the multiplier must not apply: 1.25 x 7 would be 8.75, rounded up to 9. The
  // lost first-class passenger also takes the 25 fare away.
  EXPECT_EQ(total->CurrentScore(), 2 + 5);
}

TEST_F(LevelEndScreensTest, AFinishedContractShowsTheContractTwiceAfterTheRows) {
  world.store->SetInt("coins-per-level0", 100);  // Level-0's whole contract was paid before
  Start();
  // Set before the level ends, so the flag is already there when the win screen decides whether to
  // keep the rainbow.
  InGame<game::LevelWonController>().SetWasRainbowCollected(true);
  const auto timeline = WinTimeline(4);
  ExpectAt(timeline, "contract", 3);
  EXPECT_EQ(contractText->GetText(), "100/100");
  EXPECT_TRUE(rainbow->ActiveSelf());
}

TEST_F(LevelEndScreensTest, TheLossScreenOpensTheCurtainThenCountsTheDeaths) {
  world.store->SetInt("death-count", 6);
  Start();
  CollectCoins(3);
  float lostAt = -1;
  auto lost = InGame<game::LevelLostController>().OnLevelLost.Subscribe([&] { lostAt = Now(); });
  EXPECT_FALSE(curtainObject->ActiveSelf()) << "enabling the screen hides the curtain";
  // One hit point left makes a single hit fatal.
  ship->hp = 1;
  ship->TakeDamage();
  ASSERT_TRUE(world.StepUntil([&] { return lostAt >= 0; }));

  // Steps 1 and 2 ran in the frame of the loss.
  const std::string line = deathLine->GetText();
  // The line is drawn at random, so the test can only ask that it is one of the known ones.
  EXPECT_NE(std::find(game::LevelLostView::deathTexts.begin(), game::LevelLostView::deathTexts.end(), line),
            game::LevelLostView::deathTexts.end())
      << line;
  // The screen must still be off while the curtain opens; otherwise the player would see it appear
  // before it is covered.
  EXPECT_FALSE(lostScreen->ActiveSelf());
  EXPECT_TRUE(curtainObject->ActiveSelf());
  EXPECT_EQ(curtain->CurrentState(), "Open");

  ASSERT_TRUE(world.StepUntil([&] { return lostScreen->ActiveSelf(); }));
  EXPECT_NEAR(Now() - lostAt, 0.8f, 3 * kFrame);
  EXPECT_EQ(curtain->CurrentState(), "Close");
  // The screen is on but the curtain still covers it, so the count must not have begun.
  EXPECT_EQ(deaths->CurrentScore(), 0);
  EXPECT_TRUE(curtainObject->ActiveSelf());

  ASSERT_TRUE(world.StepUntil([&] { return !curtainObject->ActiveSelf(); }));
  // Half a second after the screen came on. One more wait has been chained by now, hence a
  // tolerance of four frames instead of three.
  EXPECT_NEAR(Now() - lostAt, 1.3f, 4 * kFrame);
  EXPECT_TRUE(deaths->IsCounting());
  ASSERT_TRUE(world.StepUntil([&] { return !deaths->IsCounting(); }));
  // The store held 6 deaths before this run, and this loss adds one.
  EXPECT_EQ(deaths->CurrentScore(), 7) << "the all-time deaths, this one included";
  EXPECT_EQ(lostCoinsCounter->CurrentScore(), 3) << "only the coins collected in flight";
  EXPECT_EQ(peopleText->GetText(), "20") << "both passengers died with the ship";
  EXPECT_EQ(deadCounter->CurrentScore(), 20);
}

TEST(LevelLostViewTest, EveryLossLineCanBeDrawn) {
  // The fixed seed makes the draws repeat from run to run, and 400 draws leave ample room to hit
  // each of the 12 lines. The set compares text, so two equal lines would also bring the size
  // below 12.
  engine::Random random(7);
  std::set<std::string_view> seen;
  for (int i = 0; i < 400; ++i) seen.insert(game::LevelLostView::PickDeathText(random));
  EXPECT_EQ(seen.size(), 12u);
  EXPECT_EQ(game::LevelLostView::deathTexts[6], "DO YOU KNOW WHAT \"GIT GUD\" MEANS?");
  EXPECT_EQ(game::LevelLostView::deathTexts[10], "HOW IT IS EVEN POSSIBLE YOU ARE PERNAMENTLY DEAD?");
}

TEST_F(LevelEndScreensTest, PassengersSeatedByPickUpsNeverMakeTheLossNegative) {
  world.settings->playerSettings.CargoSettings.defaultCargoCount = 1;
  StartLoading();
  // The finisher pointer is part of the wait because it is null until the scene has been built.
  ASSERT_TRUE(
      world.StepUntil([&] { return world.Resolve<game::SceneController>().CanTransition() && finisher; }));
  world.Step(2);
  cargo->TryAddCargo();  // a pick-up seats a second passenger: one more than boarded
  // One boarded and two are seated, so the difference is 1 - 2 = -1. Without a floor at zero the
  // labels would show -10 people.
  ASSERT_EQ(cargo->CargosDestroyed(), -1);
  // Opening the screen directly, without a loss, keeps the second passenger seated while the
  // labels read the count.
  lostScreen->GetComponent<game::ActivableObject>()->Activate();
  world.Step(2);
  EXPECT_EQ(peopleText->GetText(), "0");
  EXPECT_EQ(deadCounter->CurrentScore(), 0);
}

struct ShareCase {
  float share;
  const char* shown;
};

class BonusShareTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(BonusShareTest, ShowsTheShareInWholePercent) {
  EXPECT_EQ(game::StarCoinBonusText::FormatShare(GetParam().share), GetParam().shown);
}

// The shares are floats, and 0.15f x 100 comes out slightly above 15. The label has to round to a
// whole number, or such noise would be printed.
INSTANTIATE_TEST_SUITE_P(Shares, BonusShareTest,
                         ::testing::Values(ShareCase{0.25f, "25%"}, ShareCase{0.15f, "15%"},
                                           ShareCase{0.07f, "7%"}, ShareCase{0.3f, "30%"}, ShareCase{0, "0%"},
                                           ShareCase{1, "100%"}));

}  // namespace
}  // namespace levelend_test
