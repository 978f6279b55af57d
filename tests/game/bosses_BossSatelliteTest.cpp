// The satellite boss's sequence, recorded call by call with its frame, the wings on their slider
// joints, and the rotor sweeps.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses_TestScene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SliderJoint2D.h"
#include "game/bosses/BossGunController.h"
#include "game/bosses/BossMover.h"
#include "game/bosses/BossSatellite.h"
#include "game/bosses/RotateObjectsAround.h"
#include "game/combat/Gun.h"
#include "game/combat/GunHeater.h"
#include "game/combat/GunHeaterController.h"

using bosses_test::Frames;

namespace {

// Records what the satellite does to its guns, heaters, wing motors and mover as frame-stamped
// texts and compares them with a computed schedule. The watcher polls that state once a frame and
// appends events, Pass builds the expected ones for one loop, and both lists are sorted before
// they are compared. The fixture wires all objects while they are off, and Begin switches them on
// together, so frame 0 is the satellite's first. Further tests put the wings on a physics world
// and step the rotor angles directly.
struct Event {
  int frame;
  std::string what;
  bool operator==(const Event&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Event& e) { return os << e.frame << ": " << e.what; }

// Notes, once per frame after the routines, every change the satellite made to its guns, heaters,
// motors and glides, with the frame counted from the satellite's first.
class SequenceWatcher : public engine::Component {
public:
  // Compares each value with the one kept from the previous frame. The kept values start as off
  // and zero, so a gun or motor that begins off produces no event. The frame number goes up last,
  // which makes the first frame 0.
  void LateUpdate() override {
    const char* names[3] = {"L", "R", "C"};
    for (int g = 0; g < 3; ++g) {
      const bool on = guns[g]->IsSpawnBullets();
      if (on != gunOn[g]) Note(std::string("guns ") + names[g] + (on ? " on" : " off"));
      gunOn[g] = on;
      // Not compared with an earlier value: a heater is noted in every frame in which it is
      // changing. That way a cool command to a heater that is already cool still shows, as "cool
      // L" does at the second stop. The expected list has one note per command, so a change must
      // be over within its frame here.
      if (heaters[g]->IsChanging()) Note(std::string(heaters[g]->isHeatingUp ? "heat " : "cool ") + names[g]);
    }
    const char* sides[2] = {"left", "right"};
    for (int j = 0; j < 2; ++j) {
      const bool use = joints[j]->UseMotor();
      const float speed = joints[j]->Motor().motorSpeed;
      if (use != motorOn[j]) Note(std::string(sides[j]) + (use ? " motor on" : " motor off"));
      if (speed != motorSpeed[j]) Note(std::string(sides[j]) + (speed < 0 ? " to -" : " to +"));
      motorOn[j] = use;
      motorSpeed[j] = speed;
    }
    // Only the glide's end is watched, so a glide is noted when it is ordered, not when it
    // arrives. The sign of x names the side, which is why the outer anchors lie on either side of
    // 0.
    if (!(mover->endPosition == lastEnd)) {
      const float x = mover->endPosition.x;
      Note(std::string("glide ") + (x < 0 ? "left" : x > 0 ? "right" : "centre"));
      lastEnd = mover->endPosition;
    }
    ++frame;
  }
  void Note(std::string what) { events.push_back({frame, std::move(what)}); }

  game::Gun* guns[3] = {};
  game::GunHeater* heaters[3] = {};
  engine::SliderJoint2D* joints[2] = {};
  game::BossMover* mover = nullptr;
  bool gunOn[3] = {};
  bool motorOn[2] = {};
  float motorSpeed[2] = {};
  engine::Vec2 lastEnd{};
  int frame = 0;
  std::vector<Event> events;
};

struct SatelliteTest : bosses_test::BossScene {
  SatelliteTest() {
    body = Make("Satellite");
    body->transform().SetPosition({0, 8, 0});
    satellite = body->AddComponent<game::BossSatellite>();
    // It must not be 0 here: the watcher tells a wing's direction from the sign of its motor
    // speed.
    satellite->expandingSpeed = 0.5f;
    watcher = Make("Watcher")->AddComponent<SequenceWatcher>();

    mover = MakeWith<game::BossMover>("Mover");
    mover->moveTransform = &body->transform();
    const float xs[3] = {-1.5f, 0, 1.5f};
    engine::Ref<engine::Transform>* anchors[3] = {&mover->leftTransform, &mover->centerTransform,
                                                  &mover->rightTransform};
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* a = Make("Anchor " + std::to_string(i));
      a->transform().SetPosition({xs[i], 3, 0});
      *anchors[i] = &a->transform();
    }
    mover->duration = 1.5f;

    gunController = MakeWith<game::BossGunController>("Guns");
    heaterController = MakeWith<game::GunHeaterController>("Heaters");
    // Left, right, centre: the same order as in heaterLists and in the watcher's names, since one
    // index g serves all of them.
    game::BossGunController::GunList* lists[3] = {&gunController->leftGuns, &gunController->rightGuns,
                                                  &gunController->centerGuns};
    game::GunHeaterController::HeaterList* heaterLists[3] = {&heaterController->leftGunHeaters,
                                                             &heaterController->rightGunHeaters,
                                                             &heaterController->centerGunHeaters};
    for (int g = 0; g < 3; ++g) {
      auto* gun = MakeWith<game::Gun>("Gun " + std::to_string(g));
      // Matches the watcher's initial gunOn, so no "off" is noted at the start.
      gun->isSpawningBullets = false;
      lists[g]->emplace_back(gun);
      watcher->guns[g] = gun;
      auto* heater = MakeWith<game::GunHeater>("Heater " + std::to_string(g));
      heater->gameObject().SetActive(true);
      heaterLists[g]->emplace_back(heater);
      watcher->heaters[g] = heater;
    }
    for (int j = 0; j < 2; ++j) {
      watcher->joints[j] = MakeWith<engine::SliderJoint2D>(j == 0 ? "Left Wing" : "Right Wing");
    }
    satellite->jointLeft = watcher->joints[0];
    satellite->jointRight = watcher->joints[1];
    satellite->bossMover = mover;
    satellite->bossGunController = gunController;
    satellite->gunHeaterController = heaterController;
    watcher->mover = mover;
  }
  // The satellite's body comes last, so everything it commands is already active when it starts.
  // No frame may run in between, or the watcher's count would be ahead of the satellite's.
  void Begin() {
    for (engine::GameObject* o : {&gunController->gameObject(), &heaterController->gameObject(),
                                  &mover->gameObject(), &watcher->gameObject(), body})
      o->SetActive(true);
  }

  engine::GameObject* body = nullptr;
  game::BossSatellite* satellite = nullptr;
  SequenceWatcher* watcher = nullptr;
  game::BossMover* mover = nullptr;
  game::BossGunController* gunController = nullptr;
  game::GunHeaterController* heaterController = nullptr;
};

// One pass of steps 3 to 15, from the frame `f` in which the motors come back on after a restart.
// The right joint's motor was already + except before the first pass.
std::vector<Event> Pass(int f, bool first) {
  // Each time follows from the one before. At 64 frames a second the first pass has heat 193, fire
  // 193 + 96 = 289 and stop 289 + 192 = 481. The wings then restart one frame later, at 482, as
  // they do after each stop. The last stop is 1603, so the next pass begins at 1604.
  const int heat = f, fire = f + Frames(1.5f), stop = fire + Frames(3);
  const int left = stop + 1, leftFire = left + Frames(1.5f), glideRight = leftFire + Frames(2);
  const int back = glideRight + Frames(3), stop2 = back + Frames(3);
  const int right = stop2 + 1, rightFire = right + Frames(1.5f), glideLeft = rightFire + Frames(2);
  const int back2 = glideLeft + Frames(3), stop3 = back2 + Frames(1.5f);
  std::vector<Event> events = {
      {heat, "heat L"},
      {heat, "heat R"},
      {heat, "heat C"},
      {heat, "left motor on"},
      {heat, "left to -"},
      {heat, "right motor on"},
      {fire, "guns L on"},
      {fire, "guns R on"},
      {fire, "guns C on"},
      {stop, "guns L off"},
      {stop, "cool L"},
      {stop, "guns R off"},
      {stop, "cool R"},
      {stop, "guns C off"},
      {stop, "cool C"},
      {stop, "left motor off"},
      {stop, "right motor off"},
      {left, "heat R"},
      {left, "heat C"},
      {left, "left motor on"},
      {left, "right motor on"},
      {left, "right to -"},
      {leftFire, "guns R on"},
      {leftFire, "guns C on"},
      {glideRight, "glide right"},
      {back, "glide centre"},
      {stop2, "guns R off"},
      {stop2, "cool L"},
      {stop2, "cool R"},
      {stop2, "guns C off"},
      {stop2, "cool C"},
      {stop2, "left motor off"},
      {stop2, "right motor off"},
      {right, "heat L"},
      {right, "heat C"},
      {right, "left motor on"},
      {right, "left to +"},
      {right, "right motor on"},
      {right, "right to +"},
      {rightFire, "guns L on"},
      {rightFire, "guns C on"},
      {glideLeft, "glide left"},
      {back2, "glide centre"},
      {stop3, "guns L off"},
      {stop3, "cool L"},
      {stop3, "cool R"},
      {stop3, "guns C off"},
      {stop3, "cool C"},
      {stop3, "left motor off"},
      {stop3, "right motor off"},
  };
  // Appended out of order, which is harmless because the caller sorts the list.
  if (first) events.push_back({heat, "right to +"});
  return events;
}

// Within one frame the watcher notes things in its own polling order, not in the order of the
// commands, so ties are sorted by text and that order is not tested. Duplicates stay in the list,
// so an event noted twice still fails the comparison.
void SortEvents(std::vector<Event>& events) {
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.what < b.what;
  });
}

// Events are stored in frame order, so the first match is the earliest. Frames start at 0, so -1
// cannot be mistaken for one.
int FirstFrameOf(const std::vector<Event>& events, const std::string& what) {
  for (const Event& e : events)
    if (e.what == what) return e.frame;
  return -1;
}

}  // namespace

TEST_F(SatelliteTest, TheSequenceRunsFifteenStepsToTheFrameAndLoopsFromTheThird) {
  Begin();
  const int firstPass = Frames(3) + 1;  // 3 s, then the restart's frame
  const int period = Frames(22) + 3;    // three restarts of a frame each
  // The waits of a pass add up to 22 s, so a period is 1408 + 3 = 1411 frames and the end is 193 +
  // 2 * 1411 = 3015. Frame 3015 already belongs to the third pass, so its events are dropped
  // below.
  const int end = firstPass + 2 * period;
  Frame(end + 1);
  std::vector<Event> expected = {{0, "glide centre"}};
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<Event> p = Pass(firstPass + pass * period, pass == 0);
    expected.insert(expected.end(), p.begin(), p.end());
  }
  std::vector<Event> got;
  for (const Event& e : watcher->events)
    if (e.frame < end) got.push_back(e);
  SortEvents(got);
  SortEvents(expected);
  EXPECT_EQ(got, expected);
  EXPECT_EQ(FirstFrameOf(watcher->events, "guns L on"), Frames(4.5f) + 1)
      << "the first shots: 4.5 s and a frame";
}

TEST_F(SatelliteTest, ItIgnoresTheBossDyingAndEndsWithItsObject) {
  Begin();
  // Frame 320 lies inside the first burst, from 289 to 481, so the guns are firing when the object
  // goes off. The watcher sits on an object of its own and goes on noting; even a "guns off" would
  // change the count.
  Frame(Frames(5));
  const size_t before = watcher->events.size();
  body->SetActive(false);  // the destroyed body switches off its object
  Frame(Frames(30));
  EXPECT_EQ(watcher->events.size(), before);
}

namespace {

// The wings on real slider joints: each wing body slides along its joint's x axis.
struct SatelliteWingsTest : SatelliteTest {
  SatelliteWingsTest() {
    rt.AddSystem(&physics);
    // Kinematic, so the motors move the wings and do not push the body away.
    auto* core = body->AddComponent<engine::Rigidbody2D>();
    core->SetBodyType(engine::RigidbodyType2D::Kinematic);
    satellite->centralBody = core;
    for (int j = 0; j < 2; ++j) {
      engine::GameObject* wing = &watcher->joints[j]->gameObject();
      wing->SetParent(body, false);
      wing->transform().SetLocalPosition({j == 0 ? -0.8f : 0.8f, 0, 0});
      auto* rb = wing->AddComponent<engine::Rigidbody2D>();
      // Without gravity and rotation only the motor can move a wing, which the test with speed
      // zero relies on.
      rb->SetGravityScale(0);
      rb->SetFreezeRotation(true);
      wing->AddComponent<engine::BoxCollider2D>();
      // AddComponent put the joint first; the joint needs the body, so it is recreated on enable.
      watcher->joints[j]->SetConnectedBody(core);
      watcher->joints[j]->SetUseLimits(true);
      watcher->joints[j]->SetLimits({-0.6f, 0.6f});
      wing->SetActive(true);  // with the body
    }
    body->transform().SetPosition({0, 3, 0});  // already at the centre: the glide leaves it be
  }
  float WingX(int j) { return watcher->joints[j]->transform().LocalPosition().x; }
  engine::PhysicsWorld physics{rt};
};

}  // namespace

TEST_F(SatelliteWingsTest, BothWingsOpenOutwardsOnTheirJoints) {
  Begin();
  // The motors come on in frame 193, and the guns would fire at 289, so frame 257 is still in the
  // first expansion. The wings start at 0.8 from the centre and the limits allow 0.6 more, so
  // passing 1.0 shows real travel.
  Frame(Frames(3) + 2 + Frames(1));  // a second into the expansion
  EXPECT_LT(WingX(0), -1.0f) << "left wing out to the left";
  EXPECT_GT(WingX(1), 1.0f) << "right wing out to the right";
}

TEST_F(SatelliteWingsTest, WithSpeedZeroTheWingsStayButTheTimingIsTheSame) {
  satellite->expandingSpeed = 0;
  Begin();
  Frame(Frames(6));
  EXPECT_NEAR(WingX(0), -0.8f, 1e-3);
  EXPECT_NEAR(WingX(1), 0.8f, 1e-3);
  EXPECT_EQ(FirstFrameOf(watcher->events, "guns L on"), Frames(4.5f) + 1);
}

TEST(RotateObjectsAroundTest, RotorsSweepTheDownwardFanAndJumpBackAtItsFarEdge) {
  // The fan reaches from 120 to 240 degrees. At speed 60 a step is 60 / 64 = 0.9375 degrees, which
  // a float holds exactly, so step 64 lands on 240 and only step 65 jumps to 120. Another 128
  // steps lead back to 240 at step 193, and step 194 jumps again. Negative speeds mirror this.
  struct Case {
    float speed, start, t;
    float angle;  // reported in [0, 360)
  } cases[] = {
      // Two seconds a sweep after the first jump, one frame in.
      {60, 180, 1.0f, 240},
      {60, 180, 1.0f + 1.0f / 64, 120},
      {60, 180, 2.0f + 1.0f / 64, 180},
      {60, 180, 3.0f + 1.0f / 64, 240},
      {60, 180, 3.0f + 2.0f / 64, 120},
      {-60, 180, 1.0f, 120},
      {-60, 180, 1.0f + 1.0f / 64, 240},
      {-60, 180, 3.0f + 1.0f / 64, 120},
      {60, 0, 1.0f / 64, 120},  // a rotor pointing up starts at the fan's edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "speed " << c.speed << " from " << c.start << " after " << c.t << " s");
    float a = c.start;
    for (int i = 0; i < bosses_test::Frames(c.t); ++i)
      a = game::RotateObjectsAround::NextAngle(a, c.speed / 64, c.speed);
    // fmod keeps the sign, so an angle of -120 has to be lifted to 240 before the comparison.
    float reported = std::fmod(a, 360.0f);
    if (reported < 0) reported += 360;
    EXPECT_NEAR(reported, c.angle, 1e-3);
  }
}

TEST_F(SatelliteTest, RotateObjectsAroundTurnsEveryRotorInWorldAnglesPerSecond) {
  auto* sweep = MakeWith<game::RotateObjectsAround>("Sweep");
  engine::GameObject* parent = Make("Rotor Base");
  // With the parent turned by 30, a sweep that worked on the local angle would give a different
  // world angle from the expected 180 + 60 / 2 = 210.
  parent->transform().SetRotation(30);
  parent->SetActive(true);
  engine::GameObject* rotor = Make("Rotor", parent);
  rotor->transform().SetRotation(180);
  rotor->SetActive(true);
  sweep->rotors = {&rotor->transform()};
  sweep->speed = 60;
  sweep->gameObject().SetActive(true);
  Frame(Frames(1) / 2);
  EXPECT_NEAR(rotor->transform().Rotation(), 210, 1e-3) << "world angle, whatever its parent's turn";
  rt.GetTime().SetTimeScale(0);
  Frame(10);
  EXPECT_NEAR(rotor->transform().Rotation(), 210, 1e-3) << "per second: paused, it holds";
}
