// The level timeline and the hold-back components: waves switched on at their second, pausing and
// resuming the clock, the game pause, hold-back enemies released after their delay, and children
// shown late.
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/ChildObjectEnabler.h"
#include "game/enemies/EnemyEnabler.h"
#include "game/enemies/ForwardMovingEnemy.h"
#include "game/enemies/WaveEnabler.h"
#include "enemies_TestScene.h"

using enemies_test::kFrame;

namespace {

// Steps a headless scene in quarter-second frames and checks when the timeline and the delay
// components switch things on. Timeline tests list their waves while the timeline's object is
// inactive, activate it through Begin and then step; g_enabled collects the names of activated
// objects in order, which is how the firing order is seen. The other two fixtures use the same
// kind of scene for one held enemy and for one group of late children.
std::vector<std::string> g_enabled;

// Notes its object's name each time it becomes active.
class EnableRecorder : public engine::Component {
public:
  void OnEnable() override { g_enabled.push_back(gameObject().Name()); }
};

struct WaveTimelineTest : enemies_test::EnemyScene {
  WaveTimelineTest() { g_enabled.clear(); }

  // The wave object is created active, so a later check that finds it off before its time shows
  // that the timeline switched it off.
  engine::GameObject* Wave(const std::string& name, int delay) {
    engine::GameObject* o = scene->CreateObject(name);
    o->AddComponent<EnableRecorder>();
    timeline->wavesToEnable.push_back({o, delay});
    return o;
  }
  // Activating comes first and clearing second, so g_enabled holds only the activations made while
  // stepping, not those from building the waves.
  void Begin() {
    timelineObject->SetActive(true);
    g_enabled.clear();
  }

  // Built inactive by Make, so the timeline does not run while waves are still being added. The
  // timeline pointer is initialised from this member and has to stay below it.
  engine::GameObject* timelineObject = Make("Waves");
  game::WaveEnabler* timeline = timelineObject->AddComponent<game::WaveEnabler>();
};

}  // namespace

TEST_F(WaveTimelineTest, EveryWaveStartsOffAndTwoWavesDueAtOnceComeLastListedFirst) {
  engine::GameObject* a = Wave("A", 0);
  engine::GameObject* b = Wave("B", 0);
  engine::GameObject* later = Wave("Later", 3);
  Begin();
  EXPECT_TRUE(later->ActiveSelf()) << "nothing is switched off before the timeline starts";

  // The first frame switches all three waves off, then fires the two due at 0 from the end of the
  // list: B, then A. Fired entries leave the list, so only Later remains.
  rt.Step(kFrame);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_TRUE(b->ActiveSelf());
  EXPECT_FALSE(later->ActiveSelf());
  EXPECT_EQ(g_enabled, (std::vector<std::string>{"B", "A"}));
  ASSERT_EQ(timeline->wavesToEnable.size(), 1u);
  EXPECT_EQ(timeline->wavesToEnable[0].waveObject.Get(), later);
}

TEST_F(WaveTimelineTest, AWaveFiresInTheFirstFrameTheClockReachesItsSecondAndOnlyOnce) {
  engine::GameObject* wave = Wave("W", 3);
  Begin();
  rt.StepFrames(11, kFrame);  // 2.75 s
  EXPECT_FALSE(wave->ActiveSelf());
  rt.Step(kFrame);  // 3.0 s
  EXPECT_TRUE(wave->ActiveSelf());
  EXPECT_TRUE(timeline->wavesToEnable.empty());

  wave->SetActive(false);
  rt.StepFrames(8, kFrame);
  EXPECT_FALSE(wave->ActiveSelf()) << "a fired wave is never switched on again";
}

TEST_F(WaveTimelineTest, PausingHoldsTheClockAndResumingFiresAfterTheRemainingTime) {
  engine::GameObject* wave = Wave("W", 3);
  Begin();
  rt.StepFrames(10, kFrame);  // 2.5 s
  timeline->Pause();
  rt.StepFrames(100, kFrame);
  EXPECT_FALSE(wave->ActiveSelf());
  EXPECT_FLOAT_EQ(timeline->currentTime, 2.5f);

  timeline->Resume();
  // The clock goes on from 2.5 s: 2.75 here, 3.0 in the next frame.
  rt.Step(kFrame);
  EXPECT_FALSE(wave->ActiveSelf());
  rt.Step(kFrame);  // 0.5 s of running time after the resume
  EXPECT_TRUE(wave->ActiveSelf());
}

TEST_F(WaveTimelineTest, TheGamePauseFreezesTheClock) {
  engine::GameObject* wave = Wave("W", 1);
  Begin();
  rt.StepFrames(2, kFrame);
  // With time scale 0 the twenty frames add nothing, so the clock stays at 0.5 s and needs two
  // more running frames to reach 1.
  rt.GetTime().SetTimeScale(0);
  rt.StepFrames(20, kFrame);
  EXPECT_FALSE(wave->ActiveSelf());
  EXPECT_FLOAT_EQ(timeline->currentTime, 0.5f);
  rt.GetTime().SetTimeScale(1);
  rt.StepFrames(2, kFrame);
  EXPECT_TRUE(wave->ActiveSelf());
}

TEST_F(WaveTimelineTest, AnEmptyListOrAWaveWithoutObjectDoesNothing) {
  // An entry without an object is still taken off the list when it falls due; later frames then
  // run on an empty list.
  timeline->wavesToEnable.push_back({nullptr, 0});
  Begin();
  rt.StepFrames(4, kFrame);
  EXPECT_TRUE(timeline->wavesToEnable.empty());
}

namespace {

struct HoldBackTest : enemies_test::EnemyScene {
  HoldBackTest() {
    body = enemyObject->AddComponent<engine::Rigidbody2D>();
    enemy = enemyObject->AddComponent<game::ForwardMovingEnemy>();
    enemy->movingBody = body;
    enemy->speed = 2;
    enemyObject->transform().SetRotation(-90);  // facing +x
    enabler = enemyObject->AddComponent<game::EnemyEnabler>();
    enabler->enemySpaceObject = enemy;
    enabler->spawnDelay = 1;
  }
  engine::GameObject* enemyObject = Make("Enemy");
  engine::Rigidbody2D* body = nullptr;
  game::ForwardMovingEnemy* enemy = nullptr;
  game::EnemyEnabler* enabler = nullptr;
};

}  // namespace

TEST_F(HoldBackTest, TheEnemyIsHeldUntilTheDelayAndStartsMovingWhenReleased) {
  enemyObject->SetActive(true);
  EXPECT_FALSE(enemy->Enabled());
  EXPECT_TRUE(enemyObject->ActiveInHierarchy()) << "the enemy's object stays visible while held";
  EXPECT_EQ(body->Velocity(), engine::Vec2::Zero());

  rt.StepFrames(3, kFrame);
  EXPECT_FALSE(enemy->Enabled());
  rt.Step(kFrame);
  EXPECT_TRUE(enemy->Enabled());
  EXPECT_NEAR(body->Velocity().x, 2, 1e-5f);
  EXPECT_NEAR(body->Velocity().y, 0, 1e-5f);

  // Released for good: a second activation of the object does not hold it again.
  enemyObject->SetActive(false);
  enemyObject->SetActive(true);
  EXPECT_TRUE(enemy->Enabled());
}

// The object goes off at 0.5 s, and with it the enabler, which sits on the same object. The
// interrupted countdown neither resumes nor restarts: 5 s after the reactivation the enemy is
// still held.
TEST_F(HoldBackTest, SwitchingTheEnablerOffBeforeTheDelayKeepsTheEnemyHeld) {
  enemyObject->SetActive(true);
  rt.StepFrames(2, kFrame);
  enemyObject->SetActive(false);
  enemyObject->SetActive(true);
  rt.StepFrames(20, kFrame);
  EXPECT_FALSE(enemy->Enabled());
}

TEST_F(HoldBackTest, AnEnablerWithoutEnemySaysSo) {
  enabler->enemySpaceObject = nullptr;
  engine::LogCapture log;
  enemyObject->SetActive(true);
  EXPECT_TRUE(log.Contains("EnemyEnabler on Enemy has no enemySpaceObject", engine::LogLevel::Warning));
  EXPECT_TRUE(enemy->Enabled());
}

namespace {
struct DelayedChildrenTest : enemies_test::EnemyScene {};
}  // namespace

TEST_F(DelayedChildrenTest, ChildObjectEnablerShowsTheChildrenLateOnEveryActivation) {
  engine::GameObject* parent = Make("Group");
  auto* delayed = parent->AddComponent<game::ChildObjectEnabler>();
  delayed->delay = 0.5f;
  engine::GameObject* a = Make("A", parent);
  engine::GameObject* b = Make("B", parent);
  // The children are marked active under an inactive parent, so finding them off right after the
  // parent's activation shows that the component switched them.
  a->SetActive(true);
  b->SetActive(true);
  engine::GameObject* grandchild = Make("C", a);
  grandchild->SetActive(true);

  parent->SetActive(true);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_TRUE(grandchild->ActiveSelf()) << "only direct children are switched";
  rt.Step(kFrame);
  EXPECT_FALSE(a->ActiveSelf());
  rt.Step(kFrame);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_TRUE(b->ActiveSelf());

  // Switched off mid-countdown: the countdown ends and the children stay off.
  parent->SetActive(false);
  // The second activation hides the children again and starts a new 0.5 s countdown, which is cut
  // off after 0.25 s. The 1 s of frames that follows would be enough to finish it if it were still
  // running.
  parent->SetActive(true);
  rt.Step(kFrame);
  parent->SetActive(false);
  rt.StepFrames(4, kFrame);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
}
