// The drill boss: the named arm and charger states of each step, the steps' timings to the frame,
// arm routines that outlive their step, the move step's curve and moving target, the saw thrown by
// the launch animation's event, and the debris field brought back for every throw.
#include <cmath>
#include <string>
#include <vector>

#include "bosses_TestScene.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/bosses/ChargeStep.h"
#include "game/bosses/DebrisController.h"
#include "game/bosses/DebrisEnemy.h"
#include "game/bosses/DrillCharger.h"
#include "game/bosses/DrillLeftArmController.h"
#include "game/bosses/DrillRightArmController.h"
#include "game/bosses/LaunchSawStep.h"
#include "game/bosses/MoveStep.h"
#include "game/bosses/ThrowDebrisStep.h"
#include "game/combat/Saw.h"
#include "game/combat/SawLauncher.h"

using bosses_test::Frames;

namespace {

// Runs the drill boss's steps one at a time and checks which animator states its arms and charger
// enter, and in which frame. RunStep activates a step, then alternates a frame with the step's
// CustomUpdate until it reports that it is finished, while StateWatcher logs the state changes.
// Steps only start the arm routines, so a log can go on after its step has ended. The other tests
// cover the move step's path, the saw released by an animation event, and the debris pieces that a
// physics world carries off and PrepareDebris brings home.
struct DrillTest : bosses_test::BossScene {
  DrillTest() {
    rightArm = MakeWith<game::DrillRightArmController>("RightArm");
    rightArm->animator = Animated(&rightArm->gameObject(), {"Idle", "Compress", "Decompress", "LaunchSaw"});
    leftArm = MakeWith<game::DrillLeftArmController>("LeftArm");
    leftArm->animator = Animated(
        &leftArm->gameObject(),
        {"Idle", "Compress", "Decompress", "InMagnetAttracting", "OutMagnetAttracting", "ThrowDebris"});
    charger = MakeWith<game::DrillCharger>("Charger");
    charger->animator = Animated(&charger->gameObject(), {"Idle", "Charge"});
    for (engine::GameObject* o : {&rightArm->gameObject(), &leftArm->gameObject(), &charger->gameObject()})
      o->SetActive(true);
    watch = MakeWith<StateWatcher>("Watch");
    // The animators and names are matched by index, so both lists must keep the same order.
    watch->animators = {rightArm->animator.Get(), leftArm->animator.Get(), charger->animator.Get()};
    watch->names = {"right", "left", "charger"};
    watch->gameObject().SetActive(true);
    // Lets the watcher see the initial states now. Mark later clears the log but not the
    // remembered states, so they do not turn up in a test's log.
    Frame();
  }

  // Notes every state change of the watched animators, with the frame counted from the last Mark.
  class StateWatcher : public engine::Component {
  public:
    void LateUpdate() override {
      // Counted before the states are read, so the first frame after Mark is 1, the same numbering
      // as in RunStep.
      ++frame;
      for (size_t i = 0; i < animators.size(); ++i) {
        std::string state(animators[i]->CurrentState());
        // A new entry is an empty string, which differs from any named state, so an animator's
        // first state counts as a change.
        if (last.size() <= i) last.resize(i + 1);
        if (state != last[i]) log.push_back(std::to_string(frame) + " " + names[i] + " " + state);
        last[i] = state;
      }
    }
    void Mark() {
      frame = 0;
      log.clear();
    }
    std::vector<engine::Animator*> animators;
    std::vector<std::string> names;
    std::vector<std::string> last;
    std::vector<std::string> log;
    int frame = 0;
  };

  // Activates `step` now and runs it as the runner would; frames until finished (-1: not in limit).
  int RunStep(game::BossStep& step, int limit = 2000) {
    // Marked before the activation, so states that ActivateStep sets at once are logged in frame
    // 1.
    watch->Mark();
    step.ActivateStep();
    for (int f = 1; f <= limit; ++f) {
      Frame();
      // The watcher has already run for this frame, so a state set from here would be logged one
      // frame later.
      step.CustomUpdate();
      if (step.IsFinished()) return f;
    }
    return -1;
  }
  // The object is active before the caller fills in the step's fields; they have to be set before
  // ActivateStep.
  template <class T>
  T* StepObject(const std::string& name) {
    T* s = MakeWith<T>(name);
    s->gameObject().SetActive(true);
    return s;
  }
  static std::string At(int frame, const char* what) { return std::to_string(frame) + " " + what; }

  game::DrillRightArmController* rightArm = nullptr;
  game::DrillLeftArmController* leftArm = nullptr;
  game::DrillCharger* charger = nullptr;
  StateWatcher* watch = nullptr;
};

}  // namespace

TEST_F(DrillTest, AChargeCompressesBothArmsOpensThemAfterTwoSecondsAndEndsAtThree) {
  auto* step = StepObject<game::ChargeStep>("Charge");
  step->rightArm = rightArm;
  step->leftArm = leftArm;
  step->charger = charger;
  EXPECT_EQ(RunStep(*step), Frames(3));
  // The first frame's states were set before it ran; the animators show them in frame 1.
  EXPECT_EQ(watch->log, (std::vector<std::string>{At(1, "right Compress"), At(1, "left Compress"),
                                                  At(1, "charger Charge"), At(Frames(2), "right Decompress"),
                                                  At(Frames(2), "left Decompress")}));
}

// The step ends at frame 64, but only the left arm's first action, at 32, falls inside it. The
// attraction lasts 1 s and ends at 96, and the right arm launches at 128. No CustomUpdate is
// called after the step has finished, so the arms' timers must run without it.
TEST_F(DrillTest, ASawStepEndsAtItsTimeAndItsArmsActLaterDuringTheNextSteps) {
  auto* step = StepObject<game::LaunchSawStep>("Saw");
  step->rightArm = rightArm;
  step->leftArm = leftArm;
  step->timeToFinish = 1;
  step->rightArmDelay = 2;
  step->leftArmDelay = 0.5f;
  step->attractingDuration = 1;
  EXPECT_EQ(RunStep(*step), Frames(1));
  Frame(Frames(2));
  EXPECT_EQ(watch->log, (std::vector<std::string>{At(Frames(0.5f), "left InMagnetAttracting"),
                                                  At(Frames(1.5f), "left OutMagnetAttracting"),
                                                  At(Frames(2), "right LaunchSaw")}))
      << "the launch comes 1 s into the following step";
}

TEST_F(DrillTest, ADebrisThrowBringsThePiecesBackThrowsAndEndsAfterFiveSeconds) {
  auto* field = MakeWith<game::DebrisController>("Field");
  auto* piece = MakeWith<game::DebrisEnemy>("Piece", &field->gameObject());
  piece->hp = 2;
  field->gameObject().SetActive(true);
  piece->gameObject().SetActive(true);
  // The field gets its list in this frame: the test never fills debrisEnemies, it only places the
  // piece as a child.
  Frame();
  ASSERT_EQ(field->debrisEnemies.size(), 1u);
  EXPECT_FALSE(piece->gameObject().ActiveSelf()) << "stored off until the first throw";
  auto* step = StepObject<game::ThrowDebrisStep>("Throw");
  step->debrisController = field;
  step->leftArm = leftArm;
  EXPECT_EQ(RunStep(*step), Frames(5));
  EXPECT_EQ(watch->log, (std::vector<std::string>{At(1, "left ThrowDebris")}));
  EXPECT_TRUE(piece->gameObject().ActiveSelf());
}

TEST_F(DrillTest, TheRightArmNeedsNoAnimatorWhileTheLeftArmSaysItMissesOne) {
  engine::LogCapture log;
  auto* bare = MakeWith<game::DrillRightArmController>("BareRight");
  bare->PlayLaunchSaw();
  bare->Compress();
  bare->Decompress();
  // Checked before the left arm is used, because the same capture then receives the left arm's
  // error.
  EXPECT_EQ(log.CountErrors(), 0);
  auto* bareLeft = MakeWith<game::DrillLeftArmController>("BareLeft");
  bareLeft->ThrowDebris();
  EXPECT_TRUE(log.Contains("BareLeft: no animator to play \"ThrowDebris\"", engine::LogLevel::Error));
}

TEST_F(DrillTest, TheLaunchAnimationsEventThrowsTheSaw) {
  // The right arm's "LaunchSaw" with the shooting frame at 0.25 s.
  std::string error;
  // The event sits in the middle of a clip of 0.5 s, so a saw thrown at the start or at the end of
  // the animation would miss the window checked below.
  anim.Library().AddClip("Drill.LaunchSaw",
                         {{"length", 0.5},
                          {"tracks", nlohmann::json::array()},
                          {"events", {{{"time", 0.25}, {"function", "TriggerShootFromAnimation"}}}}},
                         error);
  // Idle keeps a plain clip; only LaunchSaw gets the one that carries the event.
  const engine::AnimatorController* c =
      anim.Library().AddController("Drill.Right",
                                   {{"states",
                                     {{{"name", "Idle"}, {"clip", "RightArm.Idle"}},
                                      {{"name", "LaunchSaw"}, {"clip", "Drill.LaunchSaw"}}}}},
                                   error);
  // Stops here with the library's message instead of handing a null controller to the animator.
  ASSERT_NE(c, nullptr) << error;
  rightArm->animator->SetController(c);

  engine::GameObject* launcherObject = Make("Launcher");
  auto* launcher = launcherObject->AddComponent<game::SawLauncher>();
  engine::GameObject* sawObject = Make("Saw", launcherObject);
  auto* saw = sawObject->AddComponent<game::Saw>();
  saw->rigidbody = sawObject->AddComponent<engine::Rigidbody2D>();
  saw->circleCollider = sawObject->AddComponent<engine::CircleCollider2D>();
  saw->circleCollider->SetEnabled(false);
  saw->sawLauncher = &launcherObject->transform();
  launcher->saw = saw;
  // Completes the chain under test: the clip's event reaches the arm, the launcher is tied to that
  // arm, and the launcher holds the saw. All links are set before the objects are switched on.
  launcher->rightArmController = rightArm;
  sawObject->SetActive(true);
  launcherObject->SetActive(true);
  Frame();

  rightArm->PlayLaunchSaw();
  // The event is due at frame 16. The saw must still rest after 15 frames and fly after 17, which
  // leaves one frame of tolerance on either side.
  Frame(Frames(0.25f) - 1);
  EXPECT_FALSE(saw->Flying());
  Frame(2);
  EXPECT_TRUE(saw->Flying()) << "thrown at the animation's shooting frame";
}

TEST_F(DrillTest, AMoveFollowsItsTargetAndItsCurveIsClampedAtBothEnds) {
  // The boss starts at x 0 and the target jumps from 2 to 4 half-way. The ends are therefore 4 * 1
  // = 4, 4 * 0.75 = 3, and 4 for the curve that reaches 2 but is cut to 1. A target read only once
  // would give 2, 1.5 and 2.
  const struct {
    const char* name;
    engine::AnimationCurve curve;
    float endX;
  } cases[] = {{"linear", engine::AnimationCurve::Linear(0, 0, 1, 1), 4},
               {"ends below 1", engine::AnimationCurve::Linear(0, 0, 1, 0.75f), 3},
               {"overshoots", engine::AnimationCurve::Linear(0, 0, 1, 2), 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* boss = Make(std::string("Boss ") + c.name);
    boss->SetActive(true);
    engine::GameObject* target = Make(std::string("Target ") + c.name);
    target->transform().SetPosition({2, 0, 0});
    target->SetActive(true);
    auto* step = StepObject<game::MoveStep>(std::string("Move ") + c.name);
    step->moveTransform = &boss->transform();
    step->targetTransform = &target->transform();
    step->duration = 1;
    step->movementSpeedCurve = c.curve;
    step->ActivateStep();
    float maxX = 0;
    int finished = -1;
    // The loop ends with the frame in which the step should finish, so finishing late leaves -1
    // and finishing early leaves a smaller number.
    for (int f = 1; f <= Frames(1); ++f) {
      if (f == Frames(0.5f)) target->transform().SetPosition({4, 0, 0});  // read every frame
      Frame();
      step->CustomUpdate();
      // The highest x of all frames is kept, since an overshoot on the way would not show in the
      // final position.
      maxX = std::max(maxX, boss->transform().Position().x);
      if (finished < 0 && step->IsFinished()) finished = f;
    }
    EXPECT_EQ(finished, Frames(1));
    EXPECT_NEAR(boss->transform().Position().x, c.endX, 1e-4);
    EXPECT_LE(maxX, 4 + 1e-4) << "never past the target";
  }
}

TEST_F(DrillTest, AMoveOfNoLengthArrivesAtOnceWhilePaused) {
  engine::GameObject* boss = Make("Boss");
  boss->SetActive(true);
  engine::GameObject* target = Make("Target");
  // The target is never activated; the step needs only its transform.
  target->transform().SetPosition({1, 2, 0});
  auto* step = StepObject<game::MoveStep>("Move");
  step->moveTransform = &boss->transform();
  step->targetTransform = &target->transform();
  step->duration = 0;
  // With time stopped no progress can come from the clock, so the step has to treat a duration of
  // 0 as complete in its first update.
  rt.GetTime().SetTimeScale(0);
  EXPECT_EQ(RunStep(*step), 1);
  EXPECT_EQ(boss->transform().Position(), engine::Vec3(1, 2, 0));
}

namespace {

struct DebrisTest : bosses_test::BossScene {
  DebrisTest() {
    rt.AddSystem(&physics);
    field = MakeWith<game::DebrisController>("Field");
    field->gameObject().transform().SetPosition({0, 3, 0});
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* o = Make("Debris " + std::to_string(i), &field->gameObject());
      // The z of 0.3 is there to be lost: after PrepareDebris the pieces are expected at z 0, with
      // x and y unchanged.
      o->transform().SetLocalPosition({i == 0 ? -0.5f : 0.5f, -0.2f, 0.3f});
      // The test never assigns the piece's rigidbody field but uses it later, so the piece has to
      // find this body on its own object.
      auto* rb = o->AddComponent<engine::Rigidbody2D>();
      // Without gravity a piece moves only by the velocity the test gives it, and a stopped one
      // stays where it is.
      rb->SetGravityScale(0);
      o->AddComponent<engine::CircleCollider2D>();
      pieces[i] = o->AddComponent<game::DebrisEnemy>();
      pieces[i]->hp = 3;
      o->SetActive(true);
    }
    field->gameObject().SetActive(true);
    Frame();
  }
  engine::PhysicsWorld physics{rt};
  game::DebrisController* field = nullptr;
  game::DebrisEnemy* pieces[2] = {};
};

}  // namespace

TEST_F(DebrisTest, ADestroyedPieceComesBackWholeAndASurvivorIsPulledHomeAndStopped) {
  // The pieces are stored switched off, so they have to be brought out before they can be hit or
  // thrown.
  field->PrepareDebris();
  Frame();
  // The throw: piece 0 is shot down, piece 1 flies off and is hit once.
  pieces[0]->TakeDamage();
  pieces[0]->TakeDamage();
  pieces[0]->TakeDamage();
  ASSERT_TRUE(pieces[0]->IsDestroyed());
  ASSERT_FALSE(pieces[0]->gameObject().ActiveSelf());
  pieces[1]->TakeDamage();
  // At 3 units a second, one second takes the piece about 3 units along x, well over the 1 unit
  // asserted below. Without that distance the return home would prove nothing.
  pieces[1]->rigidbody->SetVelocity({3, -4});
  pieces[1]->rigidbody->SetAngularVelocity(90);
  Frame(Frames(1));
  ASSERT_GT(std::fabs(pieces[1]->transform().LocalPosition().x - 0.5f), 1.0f);

  // No frame runs between this call and the checks, so health, position and velocity must all be
  // restored within the call itself.
  field->PrepareDebris();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(pieces[i]->IsDestroyed());
    EXPECT_EQ(pieces[i]->GetHealth(), 3);
    EXPECT_TRUE(pieces[i]->gameObject().ActiveSelf());
    EXPECT_EQ(pieces[i]->transform().LocalPosition(), engine::Vec3(i == 0 ? -0.5f : 0.5f, -0.2f, 0)) << "z 0";
    EXPECT_EQ(pieces[i]->rigidbody->Velocity(), engine::Vec2(0, 0));
    EXPECT_EQ(pieces[i]->rigidbody->AngularVelocity(), 0);
  }
  // A body that kept its old velocity, or its old place in the physics world, would drift off
  // during this second.
  Frame(Frames(1));
  EXPECT_NEAR(pieces[1]->transform().LocalPosition().x, 0.5f, 1e-4) << "stopped, it stays home";
  // Three hits again for the restored 3 points. A piece that still counted as destroyed could not
  // pass both this and the check above.
  pieces[0]->TakeDamage();
  pieces[0]->TakeDamage();
  pieces[0]->TakeDamage();
  EXPECT_TRUE(pieces[0]->IsDestroyed()) << "destroyed again, with the usual events";
}
