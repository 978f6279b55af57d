// The boss step runner and its generic steps: the cycle through the group parents' children, the
// start step, one change per frame, the stop at the boss's destruction, paused frames, and the
// mechanics switched on and off.
#include <string>
#include <vector>

#include "bosses_TestScene.h"
#include "engine/core/Transform.h"
#include "game/bosses/ActivateMechanicsStep.h"
#include "game/bosses/Boss.h"
#include "game/bosses/BossEyesController.h"
#include "game/bosses/DeactivateMechanicsStep.h"
#include "game/combat/IActivableMechanic.h"

namespace {

// Runs the boss step runner on engine frames, with steps and mechanics that write to one shared
// log, and checks the order of the entries. Groups and steps are built under the runner while its
// object is off. Begin switches it on, and the first Frame then covers both its Start, which
// activates the start step, and its first update. With steps that finish at once, n frames
// therefore leave n + 1 entries. The log is global, so the fixture's constructor empties it for
// each test.
std::vector<std::string> g_log;

// Finishes after `length` of its CustomUpdates (0: at once); notes each activation.
class RecordingStep : public game::BossStep {
public:
  void ActivateStep() override {
    // The runner comes back to the same step on every cycle, so the count has to begin again with
    // each activation.
    updates = 0;
    g_log.push_back(gameObject().Name());
  }
  void CustomUpdate() override { ++updates; }
  bool IsFinished() override { return updates >= length; }
  int length = 0;
  int updates = 0;
};

// A mechanic that notes its calls.
class RecordingMechanic : public engine::Component, public game::IActivableMechanic {
public:
  void ActivateMechanics() override { g_log.push_back(tag + " on"); }
  void DeactivateMechanics() override { g_log.push_back(tag + " off"); }
  std::string tag;
};

struct RunnerTest : bosses_test::BossScene {
  RunnerTest() {
    g_log.clear();
    // Left inactive, so that the groups and steps added by a test are in place before the runner
    // starts.
    runner = MakeWith<game::BossEyesController>("Runner");
  }

  engine::GameObject* Group(const std::string& name) {
    engine::GameObject* g = Make(name, &runner->gameObject());
    g->SetActive(true);
    // The order of the Group calls becomes the order of the parent array, and so decides whose
    // steps run first.
    runner->stepGroupParents.emplace_back(&g->transform());
    return g;
  }
  template <class T = RecordingStep>
  T* Step(engine::GameObject* group, const std::string& name) {
    T* s = MakeWith<T>(name, group);
    s->gameObject().SetActive(true);
    return s;
  }
  void Begin() { runner->gameObject().SetActive(true); }

  game::BossEyesController* runner = nullptr;
};

}  // namespace

TEST_F(RunnerTest, ThreeStepsFromTheSecondCycleBCA) {
  engine::GameObject* g = Group("Steps");
  Step(g, "A");
  Step(g, "B");
  Step(g, "C");
  runner->currentStep = 1;
  Begin();
  Frame(6);
  EXPECT_EQ(g_log, (std::vector<std::string>{"B", "C", "A", "B", "C", "A", "B"}))
      << "activated at Start, then one step change per frame";
}

TEST_F(RunnerTest, GroupParentsAreConcatenatedInArrayThenSiblingOrder) {
  engine::GameObject* first = Group("First");
  engine::GameObject* second = Group("Second");
  // C is created first but its group is second in the array, so creation order alone would not
  // give A, B, C.
  Step(second, "C");
  Step(first, "A");
  Step(first, "B");
  Begin();
  Frame(3);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A", "B", "C", "A"}));
}

TEST_F(RunnerTest, AStepHoldsTheCycleUntilItReportsFinished) {
  engine::GameObject* g = Group("Steps");
  Step(g, "Long")->length = 3;
  Step(g, "Short");
  Begin();
  Frame(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Long"}));
  Frame();
  EXPECT_EQ(g_log, (std::vector<std::string>{"Long", "Short"}))
      << "finished in its third frame, passed in it";
}

TEST_F(RunnerTest, AnyStartIndexIsTakenModuloTheNumberOfSteps) {
  const struct {
    int start;
    // For -4, C++ gives -4 % 3 = -1, which has to be brought up by 3 to index 2, step C. For -6
    // the remainder is 0 and has to stay 0.
    const char* first;
  } cases[] = {{0, "A"}, {2, "C"}, {3, "A"}, {4, "B"}, {-1, "C"}, {-4, "C"}, {-6, "A"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    g_log.clear();
    auto* r = MakeWith<game::BossEyesController>("Runner " + std::to_string(c.start));
    engine::GameObject* g = Make("Steps", &r->gameObject());
    g->SetActive(true);
    r->stepGroupParents.emplace_back(&g->transform());
    for (const char* n : {"A", "B", "C"}) Step(g, n);
    r->currentStep = c.start;
    r->gameObject().SetActive(true);
    Frame();
    ASSERT_FALSE(g_log.empty());
    // Only the first entry is compared, because the same frame has already passed on to the next
    // step.
    EXPECT_EQ(g_log.front(), c.first);
    // Switched off so that this runner adds nothing to the next case's log.
    r->gameObject().SetActive(false);
  }
}

TEST_F(RunnerTest, ARunnerWithoutStepsSaysWhichAndDoesNothing) {
  engine::LogCapture log;
  Group("Empty");
  Begin();
  Frame(3);
  EXPECT_TRUE(log.Contains("Runner: the boss runner has no steps", engine::LogLevel::Error));
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_EQ(runner->CurrentStep(), nullptr);
}

TEST_F(RunnerTest, AChildWithoutAStepIsReportedAndLeftOut) {
  engine::LogCapture log;
  engine::GameObject* g = Group("Steps");
  Step(g, "A");
  Make("Stray", g)->SetActive(true);
  Step(g, "B");
  Begin();
  Frame(2);
  EXPECT_TRUE(log.Contains("Runner/Steps/Stray: has no boss step", engine::LogLevel::Error));
  // Two frames give three entries, so the stray child does not use up a frame either.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(RunnerTest, AnyBossDestructionStopsTheRunnerForGood) {
  engine::GameObject* g = Group("Steps");
  RecordingStep* a = Step(g, "A");
  a->length = 100;
  Begin();
  Frame(2);
  // The event carries no boss here, so the runner has to stop without looking at which one was
  // destroyed.
  game::Boss::OnBossDestroyed.Raise(nullptr);
  const int updates = a->updates;
  Frame(5);
  EXPECT_EQ(a->updates, updates);
  EXPECT_TRUE(runner->IsBossDestroyed());
  EXPECT_EQ(g_log.size(), 1u);
}

TEST_F(RunnerTest, WhilePausedInstantStepsAreStillPassedOnePerFrameButATimedStepHolds) {
  engine::GameObject* g = Group("Steps");
  Step(g, "A");
  Step(g, "B");
  auto* hold = Step<game::DeactivateMechanicsStep>(g, "Hold");
  hold->releaseDelay = 1;
  Begin();
  rt.GetTime().SetTimeScale(0);
  Frame(10);
  // Frame 1 passes A and frame 2 passes B. The other eight frames add no time to the hold, which
  // writes nothing to the log.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(runner->CurrentStep(), hold);
  EXPECT_EQ(hold->currentDelay, 0);
  rt.GetTime().SetTimeScale(1);
  Frame(bosses_test::kPerSecond - 1);
  EXPECT_EQ(runner->CurrentStep(), hold);
  Frame();
  EXPECT_EQ(g_log.back(), "A") << "one second of running game time after the pause";
}

TEST_F(RunnerTest, MechanicsStepsSwitchTheFirstMechanicOfEachObjectAndLastOneFrameEach) {
  auto mechanic = [this](const std::string& name, std::vector<std::string> tags) {
    engine::GameObject* o = Make(name);
    // Components are added in tag order, so the first tag belongs to the mechanic the steps should
    // find, and "second" must stay out of the log.
    for (auto& t : tags) o->AddComponent<RecordingMechanic>()->tag = t;
    o->SetActive(true);
    return o;
  };
  engine::GameObject* gun = mechanic("Gun", {"gun", "second"});
  engine::GameObject* rotor = mechanic("Rotor", {"rotor"});
  engine::GameObject* g = Group("Steps");
  auto* on = Step<game::ActivateMechanicsStep>(g, "On");
  on->objectsToActivate = {gun, rotor};
  auto* off = Step<game::DeactivateMechanicsStep>(g, "Off");
  off->objectsToActivate = {rotor, gun};
  Step(g, "Mark");
  Begin();
  Frame(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"gun on", "rotor on", "rotor off", "gun off", "Mark"}))
      << "each step lasts exactly one frame (release delay 0)";
}

TEST_F(RunnerTest, AnObjectWithoutAMechanicIsReportedOnceAndSkipped) {
  engine::LogCapture log;
  engine::GameObject* plain = Make("Plain");
  plain->SetActive(true);
  engine::GameObject* g = Group("Steps");
  Step<game::ActivateMechanicsStep>(g, "On")->objectsToActivate = {plain};
  Step(g, "Mark");
  Begin();
  Frame(5);
  // The two steps alternate, so "On" is activated in frames 1, 2 and 4, yet the error is logged
  // only once.
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("Plain has no mechanic"));
}
