// The win's fly-out: the two movers (a move ends when its curve reaches 1; no
// time completes at once) and the animator's order of events with its waits
// raised to whole seconds.
#include <optional>
#include <string>
#include <vector>

#include "game/economy/LevelEndTestKit.h"
#include "game/economy/LevelFinisherAnimator.h"
#include "game/economy/TransformMover.h"

namespace levelend_test {
namespace {

using game::LevelFinisherAnimator;
using game::TransformMover;

class MoverTest : public LevelEndFixture {
protected:
  // Gives ship and target nonzero z values, so that flattening shows. The mover's fields are set
  // before its object is activated. A second call in a test makes a new set and points `ship` and
  // `target` at it.
  TransformMover *MakeMover(float duration, AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1)) {
    ship = Make("Ship", {0, -3, 0.5f});
    target = Make("Target", {2, 1, 7});
    GameObject *go = Make("Mover");
    auto *mover = go->AddComponent<TransformMover>();
    mover->moveTransform = &ship->transform();
    mover->targetTransform = &target->transform();
    mover->duration = duration;
    mover->movementSpeedCurve = std::move(curve);
    ship->SetActive(true);
    target->SetActive(true);
    go->SetActive(true);
    return mover;
  }
  Vec3 ShipAt() const { return ship->transform().Position(); }

  GameObject *ship = nullptr;
  GameObject *target = nullptr;
};

TEST_F(MoverTest, CarriesTheObjectAlongTheCurveToWhereTheTargetWasAndFlattensZ) {
  TransformMover *mover = MakeMover(1);
  Step();
  mover->Move();
  target->transform().SetPosition({-4, -4, 0});  // the end point was taken at Move()
  Step(4);                                       // 0.5 s
  EXPECT_TRUE(mover->IsRunning());
  // Halfway from (0, -3) to (2, 1) is (1, -1): the linear curve gives 0.5 after four steps of
  // 0.125 s.
  EXPECT_NEAR(ShipAt().x, 1.0f, 1e-5f);
  EXPECT_NEAR(ShipAt().y, -1.0f, 1e-5f);
  EXPECT_EQ(ShipAt().z, 0.0f);
  Step(4);
  EXPECT_FALSE(mover->IsRunning());
  EXPECT_NEAR(ShipAt().x, 2.0f, 1e-5f);
  EXPECT_NEAR(ShipAt().y, 1.0f, 1e-5f);
}

struct CurveCase {
  const char *name;
  AnimationCurve curve;
  int framesUntilStopped;  // of 0.125 s, duration 1 s; -1: still running after 3
                           // s
  float finalX;            // start 0, end 2
};

class MoverCurveTest : public MoverTest, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(MoverCurveTest, TheMoveEndsWhenTheCurveReachesOne) {
  const CurveCase &c = GetParam();
  TransformMover *mover = MakeMover(1, c.curve);
  Step();
  mover->Move();
  int frames = 0;
  // 24 frames of 0.125 s are 3 s; without this limit the curve that stays below 1 would loop
  // forever.
  while (mover->IsRunning() && frames < 24) {
    Step();
    ++frames;
  }
  if (c.framesUntilStopped < 0) {
    EXPECT_TRUE(mover->IsRunning());
  } else {
    EXPECT_FALSE(mover->IsRunning());
    EXPECT_EQ(frames, c.framesUntilStopped);
  }
  EXPECT_NEAR(ShipAt().x, c.finalX, 1e-5f);
}

// The move stops at the first frame where the curve is at least 1. The overshooting curve climbs
// to 2 in 0.5 s and so passes 1 at 0.25 s, two frames in; its x is held at 2. The last curve ends
// at 0.5, so the ship stays halfway, at x = 1, while the mover still counts as running.
INSTANTIATE_TEST_SUITE_P(Curves, MoverCurveTest,
                         ::testing::Values(CurveCase{"linear", AnimationCurve::Linear(0, 0, 1, 1), 8, 2.0f},
                                           CurveCase{"reachesOneAtHalfTime", AnimationCurve::Linear(0, 0, 0.5f, 1), 4,
                                                     2.0f},
                                           // Overshoots: placed at the end (clamped), stops at the first value
                                           // >= 1.
                                           CurveCase{"overshoots", AnimationCurve::Linear(0, 0, 0.5f, 2), 2, 2.0f},
                                           // Never reaches 1: the time passing `duration` does not end the move.
                                           CurveCase{"stopsShort", AnimationCurve::Linear(0, 0, 1, 0.5f), -1, 1.0f}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MoverTest, NoTimeToMoveCompletesAtOnce) {
  for (float duration : {0.0f, -1.0f}) {
    TransformMover *mover = MakeMover(duration);
    Step();
    mover->Move();
    // Checked with no step after Move(): the call itself puts the ship at the target and ends the
    // move.
    EXPECT_FALSE(mover->IsRunning()) << duration;
    EXPECT_NEAR(ShipAt().x, 2.0f, 1e-6f) << duration;
    EXPECT_NEAR(ShipAt().y, 1.0f, 1e-6f) << duration;
    Step(2);  // and nothing divides by the duration afterwards
    EXPECT_NEAR(ShipAt().x, 2.0f, 1e-6f) << duration;
  }
}

TEST_F(MoverTest, AMissingObjectMovesNothing) {
  TransformMover *mover = MakeMover(1);
  // Without a target Move() must not start, and z keeps its 0.5 as well: even the flattening is
  // left out.
  mover->targetTransform = nullptr;
  Step();
  mover->Move();
  Step(10);
  EXPECT_FALSE(mover->IsRunning());
  EXPECT_EQ(ShipAt(), (Vec3{0, -3, 0.5f}));
}

// --- the fly-out ---

struct FlyOutCase {
  const char *name;
  // The three durations are settings in seconds; each is raised to whole seconds by itself before
  // it is waited for.
  float toCenterDuration, delayBeforeWarp, delayAfterWarp;
  float warpAt, doneAt;  // s after the start
};

class FlyOutTest : public LevelEndFixture, public ::testing::WithParamInterface<FlyOutCase> {};

// Records the order of the fly-out's events and when they come.
TEST_P(FlyOutTest, WaitsAreRaisedToWholeSeconds) {
  const FlyOutCase &c = GetParam();
  GameObject *ship = Make("Ship", {0, -3, 0});
  GameObject *center = Make("Center", {0, 0, 0});
  GameObject *space = Make("Space", {0, 8, 0});
  auto *toCenter = Make("ToCenter")->AddComponent<TransformMover>();
  auto *outOfSpace = Make("OutOfSpace")->AddComponent<TransformMover>();
  toCenter->moveTransform = &ship->transform();
  toCenter->targetTransform = &center->transform();
  toCenter->duration = c.toCenterDuration;
  outOfSpace->moveTransform = &ship->transform();
  outOfSpace->targetTransform = &space->transform();
  // The animator does not wait for this move: with zero delays it is done at 0 s although the move
  // takes 0.5 s.
  outOfSpace->duration = 0.5f;
  for (GameObject *go : {ship, center, space, &toCenter->gameObject(), &outOfSpace->gameObject()}) go->SetActive(true);
  LevelFinisherAnimator::Settings settings{c.delayBeforeWarp, c.delayAfterWarp};
  LevelFinisherAnimator animator(toCenter, outOfSpace, &settings);

  // The handlers and the coroutine write into these locals through references and pointers, so
  // they must live until the fly-out is done.
  std::vector<std::string> events;
  std::optional<float> warpAt, doneAt;
  auto a = animator.OnAnimate.Subscribe([&] {
    events.push_back("animate");
    EXPECT_FALSE(toCenter->IsRunning()) << "OnAnimate is raised before the to-centre move starts";
  });
  auto w = animator.OnWarp.Subscribe([&] {
    events.push_back("warp");
    warpAt = Now();
    EXPECT_FALSE(outOfSpace->IsRunning()) << "OnWarp is raised before the out-of-space move starts";
    // The ship began at y = -3, so y = 0 here shows that the first move had ended before the warp.
    EXPECT_NEAR(ship->transform().Position().y, 0.0f, 1e-5f) << "the ship waited at the centre";
  });
  Step();
  const float start = Now();
  // The lambda captures nothing and takes pointers instead: parameters are copied into the
  // coroutine's frame, while captures would vanish with the temporary lambda as soon as this
  // statement ends, before the coroutine resumes.
  Run([](LevelFinisherAnimator *an, std::vector<std::string> *ev, std::optional<float> *done,
         const engine::Time *time) -> Task {
    co_await an->AnimateAsync();
    ev->push_back("done");
    *done = time->GameTime();
  }(&animator, &events, &doneAt, &rt.GetTime()));
  ASSERT_TRUE(StepUntil([&] { return doneAt.has_value(); }));
  ASSERT_TRUE(warpAt.has_value());
  EXPECT_EQ(events, (std::vector<std::string>{"animate", "warp", "done"}));
  EXPECT_NEAR(*warpAt - start, c.warpAt, 1e-4f);
  EXPECT_NEAR(*doneAt - start, c.doneAt, 1e-4f);
}

// Each wait is raised separately: 2.2 s and 0.2 s give 3 + 1 = 4 s, whereas their sum of 2.4 s
// would give 3. The warp comes after the first two waits, the end after the third.
INSTANTIATE_TEST_SUITE_P(Waits, FlyOutTest,
                         ::testing::Values(FlyOutCase{"allZero", 0, 0, 0, 0, 0},
                                           // 2.2 s waits 3 s, 0.2 s waits a full second, 0 waits nothing.
                                           FlyOutCase{"twoPointTwoThenPointTwo", 2.2f, 0.2f, 0, 4, 4},
                                           FlyOutCase{"oneThenPointTwoThenOne", 1, 0.2f, 1, 2, 3},
                                           FlyOutCase{"twoPointTwoThenZeroThenPointTwo", 2.2f, 0, 0.2f, 3, 4}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FlyOutWholeSeconds, RaisesToTheNextWholeSecond) {
  struct Case {
    float in, out;
  };
  // Negative input becomes 0, a whole number stays, and the smallest fraction above it costs a
  // full second, as 0.0001 gives 1.
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.0001f, 1}, Case{0.2f, 1}, Case{1, 1}, Case{2.2f, 3}, Case{3, 3}})
    EXPECT_EQ(LevelFinisherAnimator::WholeSeconds(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace levelend_test
