// The scrolling backdrop (re-placing graphics that left the screen, stopping and starting), the
// scenery motions and the decorative components.
#include <vector>

#include "engine/paths/BezierPath.h"
#include "game/enemies/BackgroundController.h"
#include "game/enemies/BackgroundPartController.h"
#include "game/enemies/BackgroundPartSimpleController.h"
#include "game/enemies/CogAnchor.h"
#include "game/enemies/CustomPathFollower.h"
#include "game/enemies/MoveY.h"
#include "game/enemies/RotateZ.h"
#include "enemies_TestScene.h"

using enemies_test::kFrame;

namespace {

// The backdrop stays switched off until a test has attached its layers and filled them, so the
// controller starts with the complete set.
struct BackdropTest : enemies_test::EnemyScene {
  // Graphics are made outside the backdrop's hierarchy; a layer knows them only through the
  // transforms in its list. Their positions are therefore not affected by the backdrop or the
  // layer object.
  engine::Transform* Graphic(engine::Vec3 at) {
    engine::GameObject* g = Make("Star");
    g->transform().SetPosition(at);
    g->SetActive(true);
    return &g->transform();
  }
  // Must be declared before controller, whose initialiser adds a component to it.
  engine::GameObject* backdrop = Make("Background");
  game::BackgroundController* controller = backdrop->AddComponent<game::BackgroundController>();
};

}  // namespace

TEST_F(BackdropTest, ASimpleLayerLoopsAGraphicThatFellBelowTheScreenBackToTheTop) {
  auto* layer = Make("Tiles", backdrop)->AddComponent<game::BackgroundPartSimpleController>();
  layer->maxDistance = 10;
  layer->movingSpeed = 1;
  // Just above the limit of -10, so the first fall of 0.25 carries it past.
  engine::Transform* tile = Graphic({2, -9.9f, 3});
  layer->backgroundGraphics = {tile};
  layer->gameObject().SetActive(true);
  backdrop->SetActive(true);

  // The limit is checked before the move: at -9.9 the tile is still inside, so it falls to -10.15
  // and stays there until the next frame.
  rt.Step(kFrame);
  EXPECT_NEAR(tile->Position().y, -10.15f, 1e-4f);
  rt.Step(kFrame);  // below -10: back to +10, then this frame's fall
  // The tile is put at exactly +10 and then falls 0.25. The 0.15 it had overshot is not carried
  // over.
  EXPECT_NEAR(tile->Position().y, 9.75f, 1e-4f);
  EXPECT_FLOAT_EQ(tile->Position().x, 2);
  EXPECT_FLOAT_EQ(tile->Position().z, 3);
}

TEST_F(BackdropTest, AScatteredLayerReplacesFallenGraphicsAtRandomAboveTheScreen) {
  // The layer sits on an inactive object: the controller moves it all the same.
  auto* layer = Make("Stars", backdrop)->AddComponent<game::BackgroundPartController>();
  layer->maxDistance = 10;
  layer->maxPosX = 4;
  layer->maxPosYOffset = 3;
  layer->movingSpeed = 2;
  // All forty start below -10, so each one is re-placed in the first frame. That many draws make
  // it practically certain that both signs of x turn up.
  for (int i = 0; i < 40; ++i) layer->backgroundGraphics.push_back(Graphic({0.5f, -10.2f, 7}));
  engine::Transform* high = Graphic({1, 5, 0});
  layer->backgroundGraphics.push_back(high);
  backdrop->SetActive(true);

  rt.Step(kFrame);
  bool left = false, right = false;
  for (size_t i = 0; i < 40; ++i) {
    const engine::Vec3 p = layer->backgroundGraphics[i]->Position();
    EXPECT_LE(p.x, 4);
    EXPECT_GE(p.x, -4);
    // A new height lies between maxDistance and maxDistance + maxPosYOffset, here 10 to 13, and
    // the same frame then takes off 2 × 0.25 = 0.5.
    EXPECT_GE(p.y, 10 - 0.5f);
    EXPECT_LE(p.y, 13 - 0.5f);
    // Unlike the simple layer, which keeps x and z, this one resets z: the graphics started at 7.
    EXPECT_FLOAT_EQ(p.z, 0);
    left |= p.x < 0;
    right |= p.x > 0;
  }
  EXPECT_TRUE(left && right) << "x is negated about half of the time";
  EXPECT_NEAR(high->Position().y, 4.5f, 1e-4f) << "a graphic on screen only falls";
  EXPECT_FLOAT_EQ(high->Position().x, 1);
}

TEST_F(BackdropTest, StoppingTheBackdropHoldsEveryLayerUntilItStartsAgain) {
  auto* layer = Make("Tiles", backdrop)->AddComponent<game::BackgroundPartSimpleController>();
  layer->maxDistance = 10;
  layer->movingSpeed = 1;
  engine::Transform* tile = Graphic({0, 0, 0});
  // The empty slot checks that a layer passes over missing graphics and still moves the others.
  layer->backgroundGraphics = {tile, nullptr};
  layer->gameObject().SetActive(true);
  backdrop->SetActive(true);
  rt.Step(kFrame);
  controller->StopAnimating();
  rt.StepFrames(4, kFrame);
  // Only the one frame before the stop counts; the four held frames add nothing.
  EXPECT_FLOAT_EQ(tile->Position().y, -0.25f);
  controller->StartAnimating();
  rt.Step(kFrame);
  // Movement resumes from the held position with a single frame's fall, without catching up on the
  // time spent stopped.
  EXPECT_FLOAT_EQ(tile->Position().y, -0.5f);
}

namespace {
struct SceneryTest : enemies_test::EnemyScene {};
}  // namespace

TEST_F(SceneryTest, SceneryMovesPerSecondButRotorsTurnPerFrameEvenWhilePaused) {
  engine::GameObject* drifter = Make("Drifter");
  auto* move = drifter->AddComponent<game::MoveY>();
  move->speedX = 1;
  move->speedY = -2;
  engine::GameObject* rotor = Make("Rotor");
  auto* rotate = rotor->AddComponent<game::RotateZ>();
  rotate->rotateSpeed = 3;
  drifter->SetActive(true);
  rotor->SetActive(true);

  // Four frames are 1 s, so the drifter covers its speeds exactly once, while the rotor adds its 3
  // degrees in each frame: 4 × 3 = 12.
  rt.StepFrames(4, kFrame);
  EXPECT_FLOAT_EQ(drifter->transform().Position().x, 1);
  EXPECT_FLOAT_EQ(drifter->transform().Position().y, -2);
  EXPECT_FLOAT_EQ(rotor->transform().LocalRotation(), 12);

  // With time scale 0 the frames still run but last no game time. The drifter stands still and the
  // rotor goes on by 2 × 3 to 18.
  rt.GetTime().SetTimeScale(0);
  rt.StepFrames(2, kFrame);
  EXPECT_FLOAT_EQ(drifter->transform().Position().y, -2);
  EXPECT_FLOAT_EQ(rotor->transform().LocalRotation(), 18);
  rt.GetTime().SetTimeScale(1);

  game::IActivableMechanic& mechanic = *rotate;
  mechanic.DeactivateMechanics();
  // Only deactivating the mechanic holds the rotor. It keeps its angle and goes on from there, 18
  // to 21, once activated again.
  rt.StepFrames(2, kFrame);
  EXPECT_FLOAT_EQ(rotor->transform().LocalRotation(), 18);
  mechanic.ActivateMechanics();
  rt.Step(kFrame);
  EXPECT_FLOAT_EQ(rotor->transform().LocalRotation(), 21);
}

TEST_F(SceneryTest, ACogTurnsAgainstItsBoneGearedByTheRatio) {
  struct Case {
    float boneTurn;  // degrees from the bone's start angle
    float cogAngle;  // expected cog angle, start 20, ratio 2
  };
  // The bone's turn is first brought into the range above -180 up to 180, then the cog gets 20 - 2
  // × turn. 350 counts as -10 and gives 40; 190 counts as -170 and gives 360; 180 stays positive
  // and gives -340. The cog's own angle is not wrapped.
  for (const Case& c : {Case{30, -40}, Case{-10, 40}, Case{350, 40}, Case{190, 360}, Case{180, -340}}) {
    SCOPED_TRACE(c.boneTurn);
    engine::GameObject* rig = Make("Rig");
    engine::GameObject* bone = Make("Bone", rig);
    engine::GameObject* cog = Make("Cog", rig);
    // A start angle other than 0 shows that the turn is measured from where the bone began.
    bone->transform().SetLocalRotation(5);
    cog->transform().SetLocalRotation(20);
    auto* anchor = rig->AddComponent<game::CogAnchor>();
    anchor->bone = &bone->transform();
    anchor->cog = &cog->transform();
    anchor->ratio = 2;
    rig->SetActive(true);
    // The bone is turned only after this frame, so that the rig has taken 5 and 20 as its start
    // angles.
    rt.Step(kFrame);
    EXPECT_FLOAT_EQ(cog->transform().LocalRotation(), 20) << "an unturned bone leaves the cog alone";
    bone->transform().SetLocalRotation(5 + c.boneTurn);
    rt.Step(kFrame);
    EXPECT_NEAR(cog->transform().LocalRotation(), c.cogAngle, 1e-3f);
  }
}

TEST_F(SceneryTest, ACustomPathFollowerLoopsRoundItsPathInItsParentsSpace) {
  engine::GameObject* carrier = Make("Carrier");
  carrier->transform().SetPosition({0, 1, 0});
  carrier->SetActive(true);
  engine::GameObject* o = Make("Eye", carrier);
  auto* follower = o->AddComponent<game::CustomPathFollower>();
  follower->pathCreator = engine::BezierPath::FromAnchors({{0, 0}, {4, 0}}, false);
  follower->speed = 2;
  o->SetActive(true);
  // 1 s at speed 2 is 2 units along the path. The carrier's offset lifts the result to y = 1.
  rt.StepFrames(4, kFrame);
  EXPECT_NEAR(o->transform().Position().x, 2, 1e-2f);
  EXPECT_NEAR(o->transform().Position().y, 1, 1e-3f);
  rt.StepFrames(8, kFrame);  // 6 units: round the end and 2 in again
  EXPECT_NEAR(o->transform().Position().x, 2, 1e-2f);
}
