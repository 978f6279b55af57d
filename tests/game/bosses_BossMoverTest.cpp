// The boss mover and the gun groups: glides along the curve, clamped at both ends, the end held,
// glides of no length, and the groups starting off.
#include <cmath>

#include "bosses_TestScene.h"
#include "engine/core/Transform.h"
#include "game/bosses/BossGunController.h"
#include "game/bosses/BossMover.h"
#include "game/combat/Gun.h"

using bosses_test::Frames;

namespace {

// Drives a BossMover on a body that starts at y 9 above three anchors at y 3, and switches the gun
// groups of a BossGunController. The constructor wires the mover but does not activate it, so a
// test can set the curve, duration or body position before activation starts the glide to the
// centre. With the duration of 2 seconds, Frames(1) is half a glide, which lets positions be
// checked to the frame.
struct BossMoverTest : bosses_test::BossScene {
  BossMoverTest() {
    body = Make("Boss");
    body->SetActive(true);
    body->transform().SetPosition({0, 9, 0});
    for (auto [name, x, y] :
         {std::tuple{"Left", -2.0f, 3.0f}, {"Center", 0.0f, 3.0f}, {"Right", 2.0f, 3.0f}}) {
      engine::GameObject* a = Make(name);
      a->transform().SetPosition({x, y, 0});
      anchors.push_back(&a->transform());
    }
    mover = MakeWith<game::BossMover>("Mover");
    mover->moveTransform = &body->transform();
    mover->leftTransform = anchors[0];
    mover->centerTransform = anchors[1];
    mover->rightTransform = anchors[2];
    mover->duration = 2;
  }
  engine::Vec3 Pos() const { return body->transform().Position(); }

  engine::GameObject* body = nullptr;
  std::vector<engine::Transform*> anchors;
  game::BossMover* mover = nullptr;
};

}  // namespace

TEST_F(BossMoverTest, AtStartItGlidesInFromWhereTheBossIsToTheCentre) {
  mover->gameObject().SetActive(true);
  Frame(Frames(1));
  EXPECT_FLOAT_EQ(Pos().y, 6) << "half-way along a linear curve after half the duration";
  Frame(Frames(1));
  EXPECT_FLOAT_EQ(Pos().y, 3);
  body->transform().SetPosition({1, 1, 5});
  Frame();
  EXPECT_EQ(Pos(), engine::Vec3(0, 3, 0)) << "the end of a finished glide is held, z at 0";
}

TEST_F(BossMoverTest, TheCurveIsClampedSoAShortCurveStopsShortAndAnOvershootHoldsAtTheTarget) {
  // The way from y 9 to y 3 is 6 long. A curve ending at 0.5 stops at 9 - 6 * 0.5 = 6. One ending
  // at 1.5 is cut to 1 and stops at 3 instead of 0. One starting at -1 is cut to 0, so the body
  // waits at 9 for the first half.
  const struct {
    const char* name;
    engine::AnimationCurve curve;
    float endY;
  } cases[] = {{"ends at 0.5", engine::AnimationCurve::Linear(0, 0, 1, 0.5f), 6},
               {"overshoots to 1.5", engine::AnimationCurve::Linear(0, 0, 1, 1.5f), 3},
               {"dips below 0", engine::AnimationCurve::Linear(0, -1, 1, 1), 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    body->transform().SetPosition({0, 9, 0});
    mover->movementSpeedCurve = c.curve;
    // In the first case the mover is not active yet, and its activation also asks for the centre;
    // both aim at (0, 3), so the result is the same.
    mover->MoveToNewPosition({0, 3});
    mover->gameObject().SetActive(true);
    float lowest = 100, highest = -100;
    // Three seconds for a glide of two, so the last second checks that the end is held.
    for (int i = 0; i < Frames(3); ++i) {
      Frame();
      lowest = std::min(lowest, Pos().y);
      highest = std::max(highest, Pos().y);
    }
    EXPECT_FLOAT_EQ(Pos().y, c.endY);
    EXPECT_GE(lowest, 3) << "never past the target";
    EXPECT_LE(highest, 9) << "never behind the start";
  }
}

TEST_F(BossMoverTest, AGlideOfNoLengthArrivesAtOnceEvenWhilePaused) {
  mover->duration = 0;
  mover->gameObject().SetActive(true);
  rt.GetTime().SetTimeScale(0);
  Frame();
  EXPECT_EQ(Pos(), engine::Vec3(0, 3, 0)) << "curve(1), no NaN from 0 / 0";
  mover->MoveToLeft();
  Frame();
  EXPECT_FALSE(std::isnan(Pos().x));
  EXPECT_EQ(Pos(), engine::Vec3(-2, 3, 0));
}

TEST_F(BossMoverTest, AGlideToWhereItAlreadyIsLeavesTheBossAlone) {
  body->transform().SetPosition({0, 3, 0});
  mover->gameObject().SetActive(true);
  Frame();
  // A finished glide would pull the body back here; one that never had a distance to cover must
  // not.
  body->transform().SetPosition({0.5f, 3, 2});  // something else moves it meanwhile
  Frame();
  EXPECT_EQ(Pos(), engine::Vec3(0.5f, 3, 2));
  EXPECT_EQ(mover->currentDuration, 0);
}

TEST_F(BossMoverTest, GunGroupsStartOffAndSwitchTheSpawningFlagOnly) {
  auto gun = [this](const char* name) {
    game::Gun* g = MakeWith<game::Gun>(name);
    // Set on beforehand, so that the controller switching the groups off at its start can be seen.
    g->isSpawningBullets = true;
    return g;
  };
  game::Gun *left = gun("L"), *right = gun("R"), *center = gun("C");
  auto* guns = MakeWith<game::BossGunController>("Guns");
  guns->leftGuns = {left};
  guns->rightGuns = {right};
  // The empty entry checks that a group skips missing guns.
  guns->centerGuns = {center, nullptr};
  guns->gameObject().SetActive(true);
  Frame();
  EXPECT_FALSE(left->IsSpawnBullets());
  EXPECT_FALSE(right->IsSpawnBullets());
  EXPECT_FALSE(center->IsSpawnBullets());
  guns->EnableRightGuns();
  guns->EnableCenterGuns();
  EXPECT_FALSE(left->IsSpawnBullets());
  EXPECT_TRUE(right->IsSpawnBullets());
  EXPECT_TRUE(center->IsSpawnBullets());
  guns->DisableAllGuns();
  EXPECT_FALSE(right->IsSpawnBullets() || center->IsSpawnBullets());
}
