// A level's end in the game scene: stars for every mix of objective marks and passenger losses,
// the first ending winning over later ones, the win and loss sequences in their order, and an
// intro-level win that saves nothing.
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "game/combat/InvulnerabilityController.h"
#include "game/combat/ShieldController.h"
#include "game/core/LevelFinishedSignal.h"
#include "game/core/LevelWonSignal.h"
#include "game/economy/GameSceneTestKit.h"
#include "game/levels/LevelBookmark.h"

namespace levelend_test {
namespace {

using LevelEndTest = GameSceneFixture;

// --- stars ---

struct StarsCase {
  const char* name;
  LevelContent level;
  // Used to index the enemies, so it must not exceed the level's marksWithEnemy.
  int marksDestroyed;
  bool losePassenger;
  int stars;
};

class StarsTest : public LevelEndTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(StarsTest, OneForTheWinOneWithoutLossesOneForEveryObjective) {
  const StarsCase& c = GetParam();
  content = c.level;
  Start();
  for (int i = 0; i < c.marksDestroyed; ++i) enemies[static_cast<size_t>(i)]->Destroy();
  if (c.losePassenger) LosePassenger();
  engine::LogCapture log;
  auto won = InGame<game::LevelWonController>().OnLevelWon.Subscribe([this] { onLevelWon = true; });
  finisher->TimeRanOut();
  ASSERT_TRUE(WinSaved());
  EXPECT_EQ(InGame<game::LevelWonController>().Stars(), c.stars);
  EXPECT_TRUE(
      log.Contains("Won level Level-0 with " + std::to_string(c.stars) + " stars", engine::LogLevel::Info));
  EXPECT_EQ(world.store->GetInt("level-stars-0", -1), c.stars);
}

// The stars add up: one for winning, one if no passenger was lost, one if no mark is left. A level
// without marks has none left, so it earns the third. Missing one of two marks costs the whole
// star: 2 without a loss, 1 with one.
INSTANTIATE_TEST_SUITE_P(TargetsAndLosses, StarsTest,
                         ::testing::Values(StarsCase{"noMarksNoLoss", {}, 0, false, 3},
                                           StarsCase{"noMarksALoss", {}, 0, true, 2},
                                           StarsCase{"allMarksNoLoss", {2, false}, 2, false, 3},
                                           StarsCase{"allMarksALoss", {2, false}, 2, true, 2},
                                           StarsCase{"aMarkMissedNoLoss", {2, false}, 1, false, 2},
                                           StarsCase{"aMarkMissedALoss", {2, false}, 1, true, 1},
                                           // A mark without an enemy counts as destroyed once it is active.
                                           StarsCase{"loneMarkOnly", {0, true}, 0, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- endings ---

TEST_F(LevelEndTest, OnlyTheFirstEndingRunsASequence) {
  Start();
  int finished = 0, wonSignals = 0, lost = 0;
  auto& bus = InGame<engine::SignalBus>();
  auto f = bus.Subscribe<game::LevelFinishedSignal>([&](const game::LevelFinishedSignal&) { ++finished; });
  auto w = bus.Subscribe<game::LevelWonSignal>([&](const game::LevelWonSignal&) { ++wonSignals; });
  auto l = InGame<game::LevelLostController>().OnLevelLost.Subscribe([&] { ++lost; });
  engine::LogCapture log;

  // One hit point left, so a single hit destroys the ship.
  ship->hp = 1;
  ship->TakeDamage();  // the ship is destroyed: the loss
  ASSERT_TRUE(ship->IsDestroyed());
  finisher->BossDestroyed();  // shots still in flight finish the boss afterwards
  // On its own this call would win the level; after the loss it must not change the ending.
  finisher->TimeRanOut();
  ASSERT_TRUE(world.StepUntil([&] { return lost == 1; }, 200));
  // 300 frames are 5 s, against a fly-out of 2 s: a wrongly started win would have raised its
  // signal by now.
  world.Step(300);  // well past any fly-out
  EXPECT_TRUE(finisher->IsFinished());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(wonSignals, 0) << "no win sequence after the loss";
  EXPECT_FALSE(InGame<game::LevelWonController>().HasStarted());
  EXPECT_FALSE(log.Contains("Won level", engine::LogLevel::Info));
  EXPECT_EQ(world.store->GetInt("deaths-per-level-0", -1), 1);
  EXPECT_FALSE(world.store->HasKey("level-stars-0"));
}

TEST_F(LevelEndTest, AWinRunsOnceAndItsStarsStayInRange) {
  Start();
  int wonSignals = 0, won = 0;
  auto w = InGame<engine::SignalBus>().Subscribe<game::LevelWonSignal>(
      [&](const game::LevelWonSignal&) { ++wonSignals; });
  auto e = InGame<game::LevelWonController>().OnLevelWon.Subscribe([&] { ++won; });
  finisher->TimeRanOut();
  finisher->BossDestroyed();
  // Even asked directly, the sequence does not run a second time.
  InGame<game::LevelWonController>().LevelWonAsync().Forget(*game_);
  world.Step(300);
  EXPECT_EQ(wonSignals, 1);
  EXPECT_EQ(won, 1);
  EXPECT_EQ(InGame<game::LevelWonController>().Stars(), 3);
}

TEST_F(LevelEndTest, TheTimerEndsTheLevelAfterItsDuration) {
  Start();
  const float duration = static_cast<float>(levels().CurrentLevel()->Duration());
  EXPECT_NEAR(finisher->TimeToFinish(), duration, 0.2f);
  // The limit is the level's length at 60 frames per second plus 20 frames to spare.
  ASSERT_TRUE(world.StepUntil([&] { return finisher->IsFinished(); }, static_cast<int>(duration * 60) + 20));
  EXPECT_LE(finisher->TimeToFinish(), 0);
  EXPECT_TRUE(InGame<game::LevelWonController>().HasStarted());
}

// --wave: the level starts at a later wave, its clock without the skipped waves' seconds.
TEST_F(LevelEndTest, ABookmarkTakesTheSkippedWavesTimeOffTheClock) {
  game::LevelBookmark bookmark{"Level-0", "Late", 3, 12};  // 12 s of the level skipped
  // Has to be set before Start, which starts the application whose container it adds to. That
  // container gets only the bookmark's address, so the local must stay alive while the level runs.
  world.extraAppBindings = [&](engine::DiContainer& app) {
    app.Bind<game::LevelBookmark>().FromInstance(&bookmark);
  };
  Start();
  const float duration = static_cast<float>(levels().CurrentLevel()->Duration());
  EXPECT_NEAR(finisher->TimeToFinish(), duration - 12, 0.2f);
  // The limit is shortened by the same 12 s, or 720 frames, so a clock that ignored the bookmark
  // would fail here.
  ASSERT_TRUE(
      world.StepUntil([&] { return finisher->IsFinished(); }, static_cast<int>((duration - 12) * 60) + 20));
  EXPECT_TRUE(InGame<game::LevelWonController>().HasStarted());
}

TEST_F(LevelEndTest, ABookmarkOfAnotherLevelLeavesTheClockAlone) {
  // Skips the same 12 s but names another level, so only the name can make the difference.
  game::LevelBookmark bookmark{"Level-1", "Late", 3, 12};
  world.extraAppBindings = [&](engine::DiContainer& app) {
    app.Bind<game::LevelBookmark>().FromInstance(&bookmark);
  };
  Start();
  EXPECT_NEAR(finisher->TimeToFinish(), static_cast<float>(levels().CurrentLevel()->Duration()), 0.2f);
}

// --- the two sequences, step by step ---

TEST_F(LevelEndTest, TheWinSequenceInItsOrder) {
  Start();
  CollectCoins(3);
  std::vector<std::string> steps;
  auto& won = InGame<game::LevelWonController>();
  auto& invulnerability = InGame<game::InvulnerabilityController>();
  // Read afresh on each call, so the signal and pay entries show the ship as it was at that
  // moment.
  auto state = [&] {
    return std::string(movement->IsStopped() ? "stopped" : "moving") + "," +
           (invulnerability.StaysInvulnerable() ? "invulnerable" : "vulnerable");
  };
  // The signal goes out while the ship still moves and can be hit; the payment comes only after
  // both have changed. Swapping them would alter the recorded text.
  auto s1 = InGame<engine::SignalBus>().Subscribe<game::LevelWonSignal>(
      [&](const game::LevelWonSignal&) { steps.push_back("signal " + state()); });
  // Paying and saving are noticed by the lines they log, told apart by their beginnings; the other
  // steps come as signals or events.
  const int listener = engine::Log::AddListener([&](engine::LogLevel, std::string_view line) {
    if (line.rfind("Current coins: ", 0) == 0) steps.push_back("pay " + std::string(line) + " " + state());
    if (line.rfind("Won level", 0) == 0) steps.push_back("save");
  });
  // The store is read while the event is raised, so 1+1 proves that both deliveries were saved
  // before the fly-out began; a missing key would show as -1.
  auto s2 = InGame<game::LevelFinisherAnimator>().OnAnimate.Subscribe([&] {
    steps.push_back("fly-out delivered " +
                    std::to_string(world.store->GetInt("cargos-delivered-economy", -1)) + "+" +
                    std::to_string(world.store->GetInt("cargos-delivered-first-class", -1)));
  });
  auto s3 = InGame<game::LevelFinisherAnimator>().OnWarp.Subscribe([&] { steps.push_back("warp"); });
  float endedAt = 0, wonAt = 0;
  // Reading the stars here shows that they are stored before OnLevelWon is raised.
  auto s4 = won.OnLevelWon.Subscribe([&] {
    steps.push_back("won stars " + std::to_string(world.store->GetInt("level-stars-0", -1)));
    wonAt = world.runtime.GetTime().GameTime();
    onLevelWon = true;
  });
  finisher->TimeRanOut();
  // No frame passes between the ending and this reading, so it is the time the level ended.
  endedAt = world.runtime.GetTime().GameTime();
  ASSERT_TRUE(WinSaved());
  engine::Log::RemoveListener(listener);
  // 3 coins + one economy fare (10) + one first-class fare (25) = 38, with the all-star bonus
  // ceiling(1.25 x 38) = 48, within the contract of 100.
  EXPECT_EQ(steps, (Strings{"signal moving,vulnerable", "pay Current coins: 48 stopped,invulnerable",
                            "fly-out delivered 1+1", "warp", "save", "won stars 3"}));
  EXPECT_NEAR(wonAt - endedAt, 2.0f, 0.05f) << "0.5 s and 0.2 s of fly-out, each waited as a whole second";
  EXPECT_TRUE(movement->IsStopped());
}

TEST_F(LevelEndTest, TheLossSequenceInItsOrder) {
  Start();
  CollectCoins(2);
  std::vector<std::string> steps;
  const int listener = engine::Log::AddListener([&](engine::LogLevel, std::string_view line) {
    if (line.rfind("Current coins: ", 0) == 0) steps.push_back("pay " + std::string(line));
    // The death count is read while `Level lost` is being logged, so the entry shows what was
    // stored at that moment.
    if (line == "Level lost")
      steps.push_back("logged, deaths " + std::to_string(world.store->GetInt("deaths-per-level-0", -1)));
  });
  float endedAt = 0, lostAt = 0;
  bool done = false;
  // At this event the level's death is not yet stored, hence 0; it is there when `Level lost` is
  // logged. Handlers of OnLevelLost must not expect the new count.
  auto s = InGame<game::LevelLostController>().OnLevelLost.Subscribe([&] {
    steps.push_back("lost, deaths " + std::to_string(world.store->GetInt("deaths-per-level-0", 0)));
    lostAt = world.runtime.GetTime().GameTime();
  });
  ship->hp = 1;
  ship->TakeDamage();
  endedAt = world.runtime.GetTime().GameTime();
  ASSERT_TRUE(world.StepUntil([&] {
    // Tests for emptiness first, since back() needs an entry. The log line comes last in the
    // sequence and so ends the wait.
    done = !steps.empty() && steps.back().rfind("logged", 0) == 0;
    return done;
  }));
  engine::Log::RemoveListener(listener);
  // Fares count 0 once the ship is destroyed: only the two coins collected in flight.
  EXPECT_EQ(steps, (Strings{"pay Current coins: 2", "lost, deaths 0", "logged, deaths 1"}));
  // The event comes 1 s after the ship is destroyed, at most one 60th of a second late, which is a
  // single frame.
  EXPECT_GE(lostAt - endedAt, 1.0f - 1e-4f);
  EXPECT_LT(lostAt - endedAt, 1.0f + 1.0f / 60 + 1e-4f);
  EXPECT_FALSE(world.store->HasKey("level-stars-0"));
}

TEST_F(LevelEndTest, ALossCountsOneDeathAndSaysSoBeforeTheLevelIsLost) {
  // Seeded so that the result, 5, shows an addition to the stored total rather than a fresh count.
  world.store->SetInt("death-count", 4);
  Start();
  Strings lines;
  const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
    // The total is already stored when its own line is logged, and that line comes before `Level
    // lost`.
    if (line.rfind("Deaths: ", 0) == 0 || line == "Level lost")
      lines.push_back(std::string(level == engine::LogLevel::Warning ? "warning " : "") + std::string(line) +
                      " (stored " + std::to_string(world.store->GetInt("death-count", -1)) + ")");
  });
  ship->hp = 1;
  ship->TakeDamage();
  ASSERT_TRUE(world.StepUntil([&] { return lines.size() == 2; }));
  engine::Log::RemoveListener(listener);
  EXPECT_EQ(lines, (Strings{"warning Deaths: 5 (stored 5)", "Level lost (stored 5)"}));
}

TEST_F(LevelEndTest, AShieldRunningOutDuringTheFlyOutLeavesTheShipProtected) {
  constexpr int kVulnerable = 8, kInvulnerable = 9;
  engine::Layers::SetNames({{kVulnerable, "PlayersObjects"}, {kInvulnerable, "InvulnerablePlayer"}});
  // Layer names are shared by the whole process, so the destructor puts the defaults back however
  // the test is left.
  struct Restore {
    ~Restore() { engine::Layers::ResetToDefaults(); }
  } restore;
  world.settings->playerSettings.ShieldSettings.duration = 1;
  Start();
  auto& shield = InGame<game::ShieldController>();
  shield.ActivateShield();
  EXPECT_EQ(ship->gameObject().Layer(), kInvulnerable);
  // 70 frames are about 1.17 s, past the shield's 1 s.
  world.Step(70);
  EXPECT_EQ(ship->gameObject().Layer(), kVulnerable) << "in flight the shield's end makes the ship hittable";

  shield.ActivateShield();
  // Uses up 0.5 s of the shield's 1 s. After the 60 frames below it has been out for half a
  // second, while the fly-out still has 1 s to go.
  world.Step(30);
  finisher->TimeRanOut();
  world.Step(60);  // the shield ran out half a second into the 2 s fly-out
  EXPECT_FALSE(shield.IsShieldActive());
  EXPECT_EQ(ship->gameObject().Layer(), kInvulnerable);
  EXPECT_EQ(cargo->gameObject().Layer(), kInvulnerable);
  EXPECT_EQ(cargo->GetAllCargos().front()->gameObject().Layer(), kInvulnerable);
}

TEST_F(LevelEndTest, AnIntroLevelWinSavesNoStarsNoProgressAndPaysNothing) {
  Start(/*intro=*/true);
  // Gives the level something to pay, besides the two passengers on board, so that an unchanged
  // balance means something.
  CollectCoins(4);
  auto won = InGame<game::LevelWonController>().OnLevelWon.Subscribe([this] { onLevelWon = true; });
  finisher->TimeRanOut();
  ASSERT_TRUE(WinSaved()) << "the win screen still shows";
  // With 0 as the default, a key that was never written passes like one that holds 0.
  for (const char* key : {"coins", "coins-per-level1001", "level-stars-1001", "highest-level",
                          "cargos-delivered-economy", "cargos-delivered-first-class"})
    EXPECT_EQ(world.store->GetInt(key, 0), 0) << key;
}

}  // namespace
}  // namespace levelend_test
