// The eye boss: eyes firing after their warning shake, the laser step's hand-over and switch-off,
// the delay, group moves, the glide trigger, turns about a pivot, and rotations the short way.
#include <cmath>
#include <string>
#include <vector>

#include "bosses_TestScene.h"
#include "engine/core/Transform.h"
#include "game/bosses/BossEye.h"
#include "game/bosses/BossEyesDelayStep.h"
#include "game/bosses/BossEyesLaserActivationStep.h"
#include "game/bosses/BossEyesMoveTriggerStep.h"
#include "game/bosses/BossEyesMovementStep.h"
#include "game/bosses/BossEyesRotateAroundStep.h"
#include "game/bosses/BossEyesRotationStep.h"
#include "game/bosses/BossEyesRotatorToTarget.h"
#include "game/bosses/BossEyesRotatorToValue.h"
#include "game/bosses/BossMover.h"
#include "game/combat/Laser.h"
#include "game/combat/ObjectShaker.h"

using bosses_test::Frames;

namespace {

// Steps the eye boss's parts through engine frames by hand and checks when each finishes and what
// it leaves behind. The fixture builds eyes, plain transforms and steps, and RunStep or a test's
// own loop plays the runner's part: ActivateStep once, then a frame followed by CustomUpdate and
// IsFinished. Expected times are frame counts, with Frames turning seconds into them at 64 a
// second. Beam switch-offs and glides go on after their step has finished and advance on engine
// frames alone, so some tests call Frame without CustomUpdate.
struct EyeTest : bosses_test::BossScene {
  // An active eye with a shaker and an (inactive) beam child.
  game::BossEye* Eye(const std::string& name, float startup) {
    // The object stays inactive until the shaker, the beam and the startup time are set, so the
    // eye is fully wired when it becomes active.
    engine::GameObject* o = Make(name);
    auto* eye = o->AddComponent<game::BossEye>();
    eye->objectShaker = o->AddComponent<game::ObjectShaker>();
    eye->laser = Make("Beam", o)->AddComponent<game::Laser>();
    eye->startupDuration = startup;
    o->SetActive(true);
    return eye;
  }
  static bool BeamOn(const game::BossEye* eye) { return eye->laser->gameObject().ActiveSelf(); }

  // Runs `step` as the runner would: activated now, then CustomUpdate and IsFinished each frame.
  // Returns the number of frames until it reports finished (-1: not within `limit`).
  int RunStep(game::BossStep& step, int limit = 2000) {
    step.ActivateStep();
    // IsFinished is asked only after a frame and an update, so a step that is finished from its
    // activation still returns 1, not 0.
    for (int f = 1; f <= limit; ++f) {
      Frame();
      step.CustomUpdate();
      if (step.IsFinished()) return f;
    }
    return -1;
  }
  template <class T>
  T* StepObject(const std::string& name) {
    T* s = MakeWith<T>(name);
    s->gameObject().SetActive(true);
    return s;
  }
  engine::Transform* Point(const std::string& name, engine::Vec2 p, float rotation = 0) {
    engine::GameObject* o = Make(name);
    o->transform().SetPosition(p);
    o->transform().SetRotation(rotation);
    o->SetActive(true);
    return &o->transform();
  }
};

}  // namespace

// At 64 frames a second, beam B comes on at frame 16 and beam A at 32, the step reports finished
// at 64, and both beams are off at 256. releaseDuration and duration run separately, so the loop
// goes on to frame 320 to see both end.
TEST_F(EyeTest, ALaserStepHandsOverAfterItsReleaseAndTheBeamsGoOffAtItsDuration) {
  game::BossEye* a = Eye("Eye A", 0.5f);
  game::BossEye* b = Eye("Eye B", 0.25f);
  auto* step = StepObject<game::BossEyesLaserActivationStep>("Lasers");
  step->bossEyes = {a, b};
  step->releaseDuration = 1;
  step->duration = 4;
  Frame();
  step->ActivateStep();
  std::vector<int> onA, onB;
  int finishedAt = -1, offAt = -1;
  for (int f = 1; f <= Frames(5); ++f) {
    Frame();
    step->CustomUpdate();
    if (finishedAt < 0 && step->IsFinished()) finishedAt = f;
    if (BeamOn(a) && onA.empty()) onA.push_back(f);
    if (BeamOn(b) && onB.empty()) onB.push_back(f);
    // Both beams are also dark before their warnings end, so the switch-off counts only once A has
    // been seen lit.
    if (offAt < 0 && !onA.empty() && !BeamOn(a) && !BeamOn(b)) offAt = f;
  }
  EXPECT_EQ(finishedAt, Frames(1));
  EXPECT_EQ(onA, std::vector<int>{Frames(0.5f)}) << "after the warning shake";
  EXPECT_EQ(onB, std::vector<int>{Frames(0.25f)});
  EXPECT_EQ(offAt, Frames(4)) << "4 s after the step began, while later steps ran";
}

TEST_F(EyeTest, ASwitchOffBeforeTheWarningEndsLeavesThatBeamOnUntilALaterOne) {
  game::BossEye* eye = Eye("Eye", 1);
  auto* step = StepObject<game::BossEyesLaserActivationStep>("Lasers");
  step->bossEyes = {eye};
  step->releaseDuration = 0;
  step->duration = 0.5f;
  Frame();
  step->ActivateStep();
  // The switch-off passes at frame 32 and does not cancel the warning, which lights the beam at
  // frame 64. No CustomUpdate is called, so both run on engine frames alone.
  Frame(Frames(1.5f));
  EXPECT_TRUE(BeamOn(eye)) << "switched off at 0.5 s, before the beam came on at 1 s";
  auto* later = StepObject<game::BossEyesLaserActivationStep>("Later");
  later->bossEyes = {eye};
  later->duration = 0.25f;
  later->ActivateStep();
  // Any fresh warning from the later step needs 64 frames, so after 16 it cannot have lit the beam
  // again.
  Frame(Frames(0.25f));
  EXPECT_FALSE(BeamOn(eye)) << "the next laser step's switch-off";
}

TEST_F(EyeTest, TheSwitchOffStopsAtTheFirstEyeThatNoLongerExists) {
  game::BossEye* a = Eye("Eye A", 0);
  game::BossEye* gone = Eye("Eye Gone", 0);
  game::BossEye* c = Eye("Eye C", 0);
  auto* step = StepObject<game::BossEyesLaserActivationStep>("Lasers");
  // The eye to be destroyed sits in the middle: A going dark shows that the switch-off ran, and C
  // staying lit shows that it ended at the gap instead of skipping it.
  step->bossEyes = {a, gone, c};
  step->duration = 1;
  Frame();
  step->ActivateStep();
  Frame(2);
  ASSERT_TRUE(BeamOn(a) && BeamOn(c));
  engine::Destroy(&gone->gameObject());
  Frame(Frames(1));
  EXPECT_FALSE(BeamOn(a));
  EXPECT_TRUE(BeamOn(c)) << "the eye after the removed one is not reached";
}

TEST_F(EyeTest, AnInactiveEyeNeitherFiresNorHasItsBeamTouched) {
  engine::LogCapture log;
  game::BossEye* eye = Eye("Eye", 0);
  eye->laser->gameObject().SetActive(true);  // a beam left burning when its part fell
  eye->gameObject().SetActive(false);
  eye->DeactivateLaser();
  EXPECT_TRUE(eye->laser->gameObject().ActiveSelf());
  eye->laser->gameObject().SetActive(false);
  eye->ActivateLaser();
  Frame(3);
  EXPECT_FALSE(eye->laser->gameObject().ActiveSelf());
  EXPECT_FALSE(log.Contains("while it is inactive")) << "a fallen eye is skipped quietly";
}

TEST_F(EyeTest, DelayAndRotateAroundStepsCountGameTimeWhileTheTurnIsPerFrame) {
  auto* delay = StepObject<game::BossEyesDelayStep>("Delay");
  delay->duration = 2;
  EXPECT_EQ(RunStep(*delay), Frames(2));

  engine::Transform* pivot = Point("Pivot", {1, 1});
  engine::Transform* rotor = Point("Rotor", {2, 1}, 0);
  auto* around = StepObject<game::BossEyesRotateAroundStep>("Around");
  around->rotateAroundTransform = pivot;
  around->rotors = {rotor};
  around->speed = 2;
  around->duration = 0.5f;
  EXPECT_EQ(RunStep(*around), Frames(0.5f));
  // Each CustomUpdate turns by 2 degrees, including the one in which the step finishes, so 32
  // updates make 64.
  const float turned = 2.0f * Frames(0.5f);  // 64 degrees
  const float r = turned * 3.14159265f / 180;
  EXPECT_NEAR(rotor->Position().x, 1 + std::cos(r), 1e-4);
  EXPECT_NEAR(rotor->Position().y, 1 + std::sin(r), 1e-4);
  EXPECT_NEAR(rotor->Rotation(), turned, 1e-3) << "its orientation turns with it";

  rt.GetTime().SetTimeScale(0);
  // The same step runs again, so ActivateStep has to restart its clock; time kept from the first
  // run would end it on frame 1. The 30 updates add 60 degrees to the 64, giving 124.
  EXPECT_EQ(RunStep(*around, 30), -1) << "paused: no time passes, so it never ends";
  EXPECT_NEAR(rotor->Rotation(), turned + 2.0f * 30, 1e-3) << "but it keeps turning every frame";
}

TEST_F(EyeTest, MoversFinishWithTheFirstFollowMovingTargetsAndPairToTheShorterArray) {
  engine::Transform* eye = Point("Eye", {0, 0});
  engine::Transform* other = Point("Other", {0, 0});
  engine::Transform* stray = Point("Stray", {5, 5});
  engine::Transform* target = Point("Target", {4, 0});
  engine::Transform* far = Point("Far", {0, 4});
  auto* step = StepObject<game::BossEyesMovementStep>("Move");
  // Sized before the references are taken, because a later resize could move the movers and leave
  // fast and slow dangling.
  step->bossEyesMovers.resize(2);
  game::BossEyesMover& fast = step->bossEyesMovers[0];
  fast.duration = 1;
  fast.moveTransforms = {eye, stray};  // the stray has no target: left alone
  fast.targetTransforms = {target};
  game::BossEyesMover& slow = step->bossEyesMovers[1];
  slow.duration = 2;
  slow.moveTransforms = {other};
  slow.targetTransforms = {far};
  step->ActivateStep();
  Frame();
  step->CustomUpdate();
  target->SetPosition({8, 0});  // the target is read every frame
  for (int f = 2; f <= Frames(1); ++f) {
    Frame();
    step->CustomUpdate();
    ASSERT_EQ(step->IsFinished(), f == Frames(1)) << f;
  }
  EXPECT_NEAR(eye->Position().x, 8, 1e-4);
  // The step ends at frame 64 of this mover's 128, so it has covered half of the way from 0 to 4.
  EXPECT_NEAR(other->Position().y, 2, 1e-4) << "the slower mover stops half-way";
  EXPECT_EQ(stray->Position(), engine::Vec3(5, 5, 0));
}

TEST_F(EyeTest, EmptyStepsAndZeroDurationsFinishAtOnceWithoutNaNWhilePaused) {
  auto* none = StepObject<game::BossEyesMovementStep>("No Movers");
  none->ActivateStep();
  EXPECT_TRUE(none->IsFinished());
  auto* noRotators = StepObject<game::BossEyesRotationStep>("No Rotators");
  noRotators->ActivateStep();
  EXPECT_TRUE(noRotators->IsFinished());

  // With no time passing and a duration of 0, progress worked out as elapsed time over duration
  // would be 0 / 0, which is NaN. A zero duration has to count as complete instead.
  rt.GetTime().SetTimeScale(0);
  engine::Transform* eye = Point("Eye", {0, 0}, 350);
  engine::Transform* target = Point("Target", {3, 4});
  auto* move = StepObject<game::BossEyesMovementStep>("Move");
  move->bossEyesMovers.resize(1);
  move->bossEyesMovers[0].duration = 0;
  move->bossEyesMovers[0].moveTransforms = {eye};
  move->bossEyesMovers[0].targetTransforms = {target};
  EXPECT_EQ(RunStep(*move), 1);
  EXPECT_EQ(eye->Position(), engine::Vec3(3, 4, 0));

  auto* rotator = MakeWith<game::BossEyesRotatorToValue>("Rotator");
  rotator->gameObject().SetActive(true);
  rotator->duration = 0;
  rotator->moveTransforms = {eye};
  rotator->targetRotation = 10;
  auto* turn = StepObject<game::BossEyesRotationStep>("Turn");
  turn->bossEyesRotators = {rotator};
  EXPECT_EQ(RunStep(*turn), 1);
  EXPECT_FALSE(std::isnan(eye->Rotation()));
  // The angle is compared unwrapped: 350 to 10 is a turn of +20, which ends at 370.
  EXPECT_NEAR(eye->Rotation(), 370, 1e-4);
}

TEST_F(EyeTest, TheMoveTriggerStartsAGlideAndHandsOverAtOnce) {
  engine::Transform* body = Point("Body", {0, 3});
  auto* mover = MakeWith<game::BossMover>("Mover");
  mover->moveTransform = body;
  mover->duration = 1;
  mover->gameObject().SetActive(true);
  auto* trigger = StepObject<game::BossEyesMoveTriggerStep>("Trigger");
  trigger->bossMover = mover;
  trigger->targetTransform = Point("Spot", {2, 3});
  EXPECT_EQ(RunStep(*trigger), 1);
  Frame(Frames(1));
  EXPECT_NEAR(body->Position().x, 2, 1e-4) << "the glide went on under the next steps";
}

// The result is relative to the start angle after it is brought into 0 to 360, not to the raw
// start. When the difference exceeds 180 either way, the target shifts by a full turn: 10 to 350
// is +340, so 350 becomes -10, and 330 to 30 is -300, so 30 becomes 390.
TEST(BossEyesRotatorAngles, TurnsGoTheShortWayAndExactlyHalfACircleStaysAsGiven) {
  const struct {
    float start, raw, target;
  } cases[] = {
      {350, 10, 370},  // +20, not -340
      {10, 350, -10},  // -20
      {0, 180, 180},   // exactly 180: unchanged
      {180, 0, 0},     // exactly -180: unchanged
      {-30, 30, 390},  // the start reads as 330, so 30 comes 360 higher
      {720, 90, 450},  // 720 reads as 360
      {90, -270, 90},  // the raw target is normalised first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.raw);
    EXPECT_NEAR(game::BossEyesRotator::ShortestTarget(c.start, c.raw), c.target, 1e-4);
  }
  // 360 is kept while -360 gives 0, so a caller must not assume that the result is below 360. NaN
  // becomes 0.
  EXPECT_EQ(game::BossEyesRotator::NormalizeAngle(360), 360);
  EXPECT_EQ(game::BossEyesRotator::NormalizeAngle(0), 0);
  EXPECT_EQ(game::BossEyesRotator::NormalizeAngle(-360), 0);
  EXPECT_EQ(game::BossEyesRotator::NormalizeAngle(std::nanf("")), 0);
}

TEST_F(EyeTest, RotatorsOfOneAndTwoSecondsTheSecondLeftHalfWayAndStartingAfreshNextTime) {
  engine::Transform* a = Point("A", {0, 0}, 350);
  engine::Transform* b = Point("B", {0, 0}, 10);
  // The rotators' objects are left inactive here and still turn, because the step drives them by
  // direct calls.
  auto* quick = MakeWith<game::BossEyesRotatorToValue>("Quick");
  quick->duration = 1;
  quick->moveTransforms = {a};
  quick->targetRotation = 10;
  auto* slow = MakeWith<game::BossEyesRotatorToValue>("Slow");
  slow->duration = 2;
  slow->moveTransforms = {b};
  slow->targetRotation = 350;
  auto* step = StepObject<game::BossEyesRotationStep>("Turn");
  step->bossEyesRotators = {quick, slow};
  EXPECT_EQ(RunStep(*step), Frames(1));
  EXPECT_NEAR(a->Rotation(), 370, 1e-3) << "350 to 10 turns +20";
  EXPECT_NEAR(b->Rotation(), 0, 1e-3) << "10 to 350 turns -20; half-way after 1 s of 2";
  // A second activation takes new start angles. B at 0 aims for 350 as -10 and reaches -5
  // half-way, while A at 370 is read as 10, so its stored angle drops by a full turn without a
  // visible change.
  EXPECT_EQ(RunStep(*step), Frames(1));
  EXPECT_NEAR(b->Rotation(), -5, 1e-3) << "afresh from 0: half of the 10 degrees left";
  EXPECT_NEAR(a->Rotation(), 10, 1e-3) << "370 reads as 10: already there";
}

TEST_F(EyeTest, RotatorsToTargetsTakeTheDirectionOnceAtTheStart) {
  engine::Transform* eye = Point("Eye", {0, 0}, 180);
  engine::Transform* target = Point("Target", {1, 1});
  auto* rotator = MakeWith<game::BossEyesRotatorToTarget>("Aim");
  rotator->duration = 1;
  rotator->moveTransforms = {eye, Point("Unpaired", {0, 0}, 90)};
  rotator->targetTransforms = {target};
  auto* step = StepObject<game::BossEyesRotationStep>("Turn");
  step->bossEyesRotators = {rotator};
  step->ActivateStep();
  target->SetPosition({-1, 1});  // moves during the turn: not followed
  for (int f = 0; f < Frames(1); ++f) {
    Frame();
    step->CustomUpdate();
  }
  EXPECT_TRUE(step->IsFinished());
  // Adding 720 before fmod lets 315 and -45 pass alike. Following the target to (-1, 1) would have
  // given 135 - 90 = 45 instead.
  EXPECT_NEAR(std::fmod(eye->Rotation() + 720, 360.0f), 315, 1e-3) << "up axis at (1, 1): atan2 45 - 90";
  EXPECT_EQ(rotator->startRotations.size(), 1u) << "the unpaired transform is left out";
}
