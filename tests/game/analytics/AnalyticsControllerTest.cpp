// Analytics: every operation's event name and parameters, the consent flag and the service's
// collection state, the start-up that restores an earlier yes, and the events the level flow sends
// on start, restart and win (in their order).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cloud/IAnalytics.h"
#include "engine/di/DiContainer.h"
#include "game/analytics/AnalyticsController.h"
#include "game/core/GameConst.h"
#include "game/core/GameTestWorld.h"
#include "game/core/LevelController.h"
#include "game/core/SceneController.h"

namespace {

using cloud::AnalyticsParameters;
using game::AnalyticsController;
using gametest::GameTestWorld;

// The defaulted comparison covers name and parameters, so the tests can compare whole event lists
// with one EXPECT_EQ.
struct Recorded {
  std::string name;
  AnalyticsParameters parameters;
  bool operator==(const Recorded&) const = default;
};

// Records what the controller tells the service; collection calls are logged as pseudo-events.
class RecordingAnalytics : public cloud::IAnalytics {
public:
  // Collection calls go into their own list, so events holds nothing but what was sent through
  // RecordEvent.
  void StartDataCollection() override {
    collecting = true;
    calls.push_back("start");
  }
  void StopDataCollection() override {
    collecting = false;
    calls.push_back("stop");
  }
  void RequestDataDeletion() override { calls.push_back("delete"); }
  // Stored with an empty parameter map, so an event sent without parameters equals an expected
  // entry written as {name, {}}.
  void RecordEvent(std::string eventName) override { events.push_back({std::move(eventName), {}}); }
  void RecordEvent(std::string eventName, AnalyticsParameters parameters) override {
    events.push_back({std::move(eventName), std::move(parameters)});
  }
  bool IsCollecting() const override { return collecting; }

  bool collecting = false;
  std::vector<std::string> calls;
  std::vector<Recorded> events;
};

class AnalyticsTest : public ::testing::Test {
protected:
  AnalyticsTest() {
    // Set before StartApp, so the app's container resolves IAnalytics to the recorder above.
    world.extraAppBindings = [this](engine::DiContainer& c) {
      c.Bind<cloud::IAnalytics>().FromInstance(&service);
    };
  }
  void Start() {
    world.StartApp();
    world.Step(2);  // the start-up routine resumes after the cloud start-up
  }
  AnalyticsController& analytics() { return world.Resolve<AnalyticsController>(); }
  // Returns -1 while the consent flag has never been written, which differs from a stored no (0).
  int Accepted() { return world.store->GetInt(AnalyticsController::kIsAnalyticsAcceptedKey, -1); }

  gametest::QuietLog quiet;
  // Declared before world and so destroyed after it, because the world's container holds a pointer
  // to it.
  RecordingAnalytics service;
  GameTestWorld world{11};
};

// A row holds one operation and the exact events it must send, in order.
struct EventCase {
  const char* name;
  std::function<void(AnalyticsController&)> call;
  std::vector<Recorded> sent;
};

class EventTableTest : public AnalyticsTest, public ::testing::WithParamInterface<EventCase> {};

// The whole list is compared, so a missing, extra or misplaced event fails. It also shows that
// start-up itself sends no event.
TEST_P(EventTableTest, EachOperationSendsItsEventsWithTheirParameters) {
  Start();
  GetParam().call(analytics());
  EXPECT_EQ(service.events, GetParam().sent);
}

// The closing lambda names each test after its row, so the names must be unique and fit for a test
// name (letters and digits). LevelStart and LevelCompleted each send two events, their own and an
// onboarding step built from the level index.
INSTANTIATE_TEST_SUITE_P(
    Operations, EventTableTest,
    ::testing::Values(
        EventCase{
            "LevelStart",
            [](AnalyticsController& a) { a.LevelStart(2); },
            {{"level_start", {{"level", 2}}}, {"onboarding", {{"onboarding_step", "Onboarding_2_start"}}}}},
        EventCase{
            "LevelCompleted",
            [](AnalyticsController& a) { a.LevelCompleted(0); },
            {{"level_complete", {{"level", 0}}}, {"onboarding", {{"onboarding_step", "Onboarding_0_end"}}}}},
        EventCase{"LevelFailed",
                  [](AnalyticsController& a) { a.LevelFailed(7); },
                  {{"level_fail", {{"level", 7}}}}},
        EventCase{"LevelRestared",
                  [](AnalyticsController& a) { a.LevelRestared(1000); },
                  {{"level_restart", {{"level", 1000}}}}},
        EventCase{"GameFinished", [](AnalyticsController& a) { a.GameFinished(); }, {{"game_finished", {}}}},
        EventCase{"UpgradeBought",
                  [](AnalyticsController& a) { a.UpgradeBought(game::UpgradableItemType::Droid, 4); },
                  {{"upgrade_bought", {{"upgrade", "Droid"}, {"highest_unlocked_level", 4}}}}},
        EventCase{"Onboarding",
                  [](AnalyticsController& a) {
                    a.Onboarding(AnalyticsController::OnboardingStepNames::SplashScreen);
                  },
                  {{"onboarding", {{"onboarding_step", "splash_screen"}}}}},
        EventCase{"CustomEvent",
                  [](AnalyticsController& a) {
                    a.CustomEvent(AnalyticsController::EventNames::BoardingLaneSkipped);
                  },
                  {{"boarding_lane_skipped", {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, StartUpRestoresAnEarlierYesAndLeavesAnUnaskedPlayerAlone) {
  // Stored before the app starts, as if the player had agreed in an earlier run; the start-up then
  // calls the service once.
  world.store->SetInt(AnalyticsController::kIsAnalyticsAcceptedKey, 1);
  Start();
  EXPECT_EQ(service.calls, std::vector<std::string>{"start"});
  EXPECT_TRUE(analytics().IsAnalyticsAccepted());

  // A second world with its own recorder and no stored consent. Its start-up makes no call to the
  // service but does write the flag as 0, so the default of -1 isn't returned.
  RecordingAnalytics other;
  GameTestWorld fresh{3};
  fresh.extraAppBindings = [&](engine::DiContainer& c) { c.Bind<cloud::IAnalytics>().FromInstance(&other); };
  fresh.StartApp();
  fresh.Step(2);
  EXPECT_TRUE(other.calls.empty());
  EXPECT_EQ(fresh.store->GetInt(AnalyticsController::kIsAnalyticsAcceptedKey, -1), 0);
}

TEST_F(AnalyticsTest, TogglingTwiceReturnsToTheFirstStateAndWritesTheFlagEachTime) {
  Start();
  analytics().StartDataCollection();
  EXPECT_EQ(Accepted(), 1);
  EXPECT_TRUE(service.IsCollecting());
  analytics().StopDataCollection();
  EXPECT_EQ(Accepted(), 0);
  EXPECT_FALSE(service.IsCollecting());
  analytics().DeleteDataCollection();
  // The list is exact: nothing was started at launch, since no consent was stored, and each
  // operation reached the service once.
  EXPECT_EQ(service.calls, (std::vector<std::string>{"start", "stop", "delete"}));
  EXPECT_EQ(Accepted(), 0) << "deleting the data leaves the consent as it is";
}

class LevelFlowAnalyticsTest : public AnalyticsTest {
protected:
  LevelFlowAnalyticsTest() { world.AddStandardScenes(); }
  // Hands the result back instead of asserting, so the ASSERT in the test ends the test itself
  // when the scene change never completes.
  bool Settle() {
    auto& scenes = world.Resolve<game::SceneController>();
    return world.StepUntil(
        [&] { return scenes.CanTransition() && world.runtime.GetScheduler().PendingWaits() == 0; });
  }
  // Turns the events into a flat list that is easy to compare. An event with an onboarding step is
  // shown by that step, as in "Onboarding_2_start", since the name "onboarding" alone wouldn't
  // tell start from end.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const Recorded& e : service.events)
      names.push_back(e.parameters.count("onboarding_step")
                          ? std::get<std::string>(e.parameters.at("onboarding_step"))
                          : e.name);
    return names;
  }
  game::LevelController& levels() { return world.Resolve<game::LevelController>(); }
};

TEST_F(LevelFlowAnalyticsTest, AStartARestartAndAWinReportInOrder) {
  Start();
  levels().StartLevel(2);
  ASSERT_TRUE(Settle());
  levels().RestartLevel();
  ASSERT_TRUE(Settle());
  levels().LevelWon(3, false);
  // A restart sends its own event first and then the two events of a new start, so the start pair
  // appears twice before the win.
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"level_start", "Onboarding_2_start", "level_restart", "level_start",
                                      "Onboarding_2_start", "level_complete", "Onboarding_2_end"}));
  // Index 2 is the restart, after the two events of the first start.
  EXPECT_EQ(service.events[2], (Recorded{"level_restart", {{"level", 2}}}));
}

TEST_F(LevelFlowAnalyticsTest, TheCandyLevelStartsWith1000AndItsWinFinishesTheGame) {
  Start();
  levels().StartCandyLevel();
  ASSERT_TRUE(Settle());
  levels().RestartLevel();
  ASSERT_TRUE(Settle());
  // Drops the two events of the first start, so that index 0 is the restart.
  service.events.erase(service.events.begin(), service.events.begin() + 2);
  EXPECT_EQ(service.events[0], (Recorded{"level_restart", {{"level", game::GameConst::CandyLevelIndex}}}));
  EXPECT_EQ(service.events[1], (Recorded{"level_start", {{"level", game::GameConst::CandyLevelIndex}}}));
  // Cleared so that the list below holds only what the win sends; game_finished comes last, after
  // the completion events.
  service.events.clear();
  levels().LevelWon(3, false);
  EXPECT_EQ(Names(), (std::vector<std::string>{"level_complete", "Onboarding_1000_end", "game_finished"}));
}

TEST_F(LevelFlowAnalyticsTest, TheIntroLevelReportsNoStartNoRestartAndNoCompletion) {
  Start();
  levels().StartIntroLevel();
  ASSERT_TRUE(Settle());
  levels().RestartLevel();
  ASSERT_TRUE(Settle());
  levels().LevelWon(3, false);
  // The message is built only when the expectation fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(service.events.empty()) << Names().front();
}

}  // namespace
