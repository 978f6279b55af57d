// What a passenger loss does to the ship and the camera: one hit point a frame later under the
// ship's after-hit immunity (so a row lost at once costs one point), and one camera shake per
// removal and per hit point, overlapping shakes ending exactly at the rest position.
#include <cmath>
#include <ostream>
#include <string>

#include "game/combat/ObjectShaker.h"
#include "game/combat/PlayerDamager.h"
#include "game/combat/PlayerHitShaker.h"
#include "game/enemies/LaseringAttack.h"
#include "passengers_TestKit.h"

namespace passengers_test {
namespace {

// A quarter of a second is exact in binary, so sums of frames carry no rounding: four frames are
// exactly 1 s.
constexpr float kFrame = 0.25f;

class PlayerDamagerTest : public PassengerFixture {
 protected:
  // The order matters: the controller is bound before anything is injected, and the ship and the
  // damager are injected before they are switched on. The closing step lets the new components run
  // one frame before a test begins.
  PlayerDamagerTest() {
    MakeShip();
    settings.defaultCargoCount = 6;
    MakeController({3, 3});
    container.BindInstance(controller);
    container.Inject(*ship);
    ship->gameObject().SetActive(true);
    GameObject* go = Make("PlayerDamager");
    damager = go->AddComponent<game::PlayerDamager>();
    container.Inject(*damager);
    go->SetActive(true);
    Step(1, kFrame);
  }
  game::PlayerDamager* damager = nullptr;
};

TEST_F(PlayerDamagerTest, ThreeLossesInOneHitCostOnePointTheFrameAfter) {
  // Hitting the first seat of a row of three removes the whole row. The ship's health then reads 3
  // at once, 2 after one frame, and still 2 after two more.
  Seat(0, 0)->GetHit();  // three removals
  EXPECT_EQ(Removals(), 3);
  EXPECT_EQ(ship->GetHealth(), 3) << "the damage waits a frame";
  Step(1, kFrame);
  EXPECT_EQ(ship->GetHealth(), 2);
  Step(2, kFrame);
  EXPECT_EQ(ship->GetHealth(), 2) << "the other two were absorbed by the immunity";
}

TEST_F(PlayerDamagerTest, ALossWhileTheShipIsImmuneCostsNothing) {
  // A direct hit takes its point at once, 3 to 2, and starts the immunity that the later loss
  // falls into.
  ship->GetHit();
  EXPECT_EQ(ship->GetHealth(), 2);
  Seat(1, 2)->GetHit();
  Step(2, kFrame);  // 0.5 s, inside the 1 s immunity
  EXPECT_EQ(ship->GetHealth(), 2);
  // Six frames, 1.5 s, have now passed since the hit, so the immunity is over.
  Step(4, kFrame);
  Seat(1, 1)->GetHit();
  Step(1, kFrame);
  EXPECT_EQ(ship->GetHealth(), 1) << "after the immunity a loss costs a point again";
}

// --- shakes ---

class ShakeTest : public PassengerFixture {
 protected:
  ShakeTest() {
    GameObject* cam = Make("Camera Rig", {1, 2});
    shaker = cam->AddComponent<game::ObjectShaker>();
    shaker->spread = 0.1f;
    cam->SetActive(true);
    // Taken before any shake starts, so it is the true rest position.
    rest = cam->transform().LocalPosition();
  }

  // The comparison is exact on purpose. Ending a shake must write the saved position back; undoing
  // offsets one by one could leave a rounding remainder.
  bool AtRest() const {
    const Vec3 p = shaker->transform().LocalPosition();
    return p.x == rest.x && p.y == rest.y && p.z == rest.z;
  }

  game::ObjectShaker* shaker = nullptr;
  Vec3 rest{};
};

struct OverlapCase {
  const char* name;
  std::vector<std::pair<int, float>> starts;  // (frame, duration) of each shake
  // The latest end among the shakes: a start at frame 1 with 2 s, which is 8 frames, gives 9.
  int lastFrame;                              // the frame after which every shake is over
};

// GoogleTest finds this by argument lookup and prints the case name in its messages instead of the
// raw contents.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OverlappingShakeTest : public ShakeTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlappingShakeTest, EveryShakeKeepsTheFirstRestAndTheLastEndsThere) {
  const OverlapCase& c = GetParam();
  GameObject* owner = Make("Caller");
  auto* caller = owner->AddComponent<engine::Component>();  // owns the routines, as PlayerHitShaker does
  owner->SetActive(true);
  // Runs one frame beyond the last end, so the final checks do not depend on the very frame in
  // which a shake finishes.
  for (int frame = 0; frame <= c.lastFrame + 1; ++frame) {
    for (const auto& [at, duration] : c.starts)
      if (at == frame) caller->StartRoutine(shaker->ShakeAsync(duration));
    Step(1, kFrame);
    const Vec3 p = shaker->transform().LocalPosition();
    // The small margin allows for float rounding when the offset is added to the rest position.
    EXPECT_LE(std::abs(p.x - rest.x), shaker->spread + 1e-6f);
    EXPECT_LE(std::abs(p.y - rest.y), shaker->spread + 1e-6f);
    // A shake that starts while another runs finds the object displaced. Saving that position as
    // the rest would make the object drift, so the first rest must be kept.
    EXPECT_EQ(shaker->InitialPosition().x, rest.x) << "frame " << frame;
    EXPECT_EQ(shaker->InitialPosition().y, rest.y) << "frame " << frame;
  }
  EXPECT_FALSE(shaker->IsRunning());
  EXPECT_TRUE(AtRest());
}

// The last argument makes each case name part of the test name, so the names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, OverlappingShakeTest,
    ::testing::Values(OverlapCase{"One", {{0, 1.0f}}, 4}, OverlapCase{"SecondInsideFirst", {{0, 2.0f}, {2, 0.5f}}, 8},
                      OverlapCase{"SecondOutlastsFirst", {{0, 0.5f}, {1, 2.0f}}, 9},
                      OverlapCase{"ThirdAfterFirstEndedWhileSecondRuns", {{0, 0.5f}, {1, 2.0f}, {4, 1.0f}}, 9},
                      OverlapCase{"TwoInOneFrame", {{0, 1.0f}, {0, 1.0f}}, 4}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST_F(ShakeTest, AShakeCutOffByItsCallerStillPutsTheObjectBack) {
  GameObject* owner = Make("Caller");
  auto* caller = owner->AddComponent<engine::Component>();
  owner->SetActive(true);
  caller->StartRoutine(shaker->ShakeAsync(5.0f));
  Step(3, kFrame);
  EXPECT_TRUE(shaker->IsRunning());
  // Only 0.75 s of the 5 s have passed. No step follows, so switching off the caller must itself
  // end the routine and put the object back.
  owner->SetActive(false);
  EXPECT_FALSE(shaker->IsRunning());
  EXPECT_TRUE(AtRest());
}

TEST_F(ShakeTest, TheShipsHitsAndEachRemovalShakeTheCamera) {
  MakeShip();
  settings.defaultCargoCount = 3;
  MakeController({3});
  container.BindInstance(controller);
  container.Inject(*ship);
  ship->gameObject().SetActive(true);
  GameObject* go = Make("HitShaker");
  auto* hitShaker = go->AddComponent<game::PlayerHitShaker>();
  hitShaker->objectShaker = shaker;
  container.Inject(*hitShaker);
  go->SetActive(true);
  Step(1, kFrame);

  // Hitting the middle seat of three removes two passengers. With the ship's own hit that makes
  // three routines at once, one for each event.
  Seat(0, 1)->GetHit();  // two removals
  ship->GetHit();        // one hit point
  EXPECT_EQ(hitShaker->RunningRoutines(), 3u);
  Step(1, kFrame);
  EXPECT_TRUE(shaker->IsRunning());
  Step(2, kFrame);  // past 0.3 s
  EXPECT_FALSE(shaker->IsRunning());
  EXPECT_TRUE(AtRest());
}

TEST_F(ShakeTest, TheLaseringEyeShakesBeforeItFires) {
  GameObject* beam = Make("Beam");
  auto* attack = shaker->gameObject().AddComponent<game::LaseringAttack>();
  attack->shakeDuration = 0.5f;
  attack->attackDuration = 0.5f;
  attack->laser = beam;
  attack->eyeShaker = shaker;
  game::IAbleToAttack& attacker = *attack;
  attacker.Attack();
  // The limit of 10 stops the loop if the shake never ends, and the later check for at least 2
  // frames catches a shake that never started.
  int frames = 0;
  for (; shaker->IsRunning() && frames < 10; ++frames) {
    EXPECT_FALSE(beam->ActiveSelf()) << "frame " << frames;
    Step(1, kFrame);
  }
  EXPECT_GE(frames, 2) << "a 0.5 s shake in frames of 0.25 s";
  EXPECT_TRUE(AtRest());
  EXPECT_TRUE(beam->ActiveSelf()) << "the beam comes on in the frame the shake ends";
}

}  // namespace
}  // namespace passengers_test
