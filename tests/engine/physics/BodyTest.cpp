// Bodies: transform sync, compounds and scale, kinematic moves, slider joints, explosion pushes and
// the custom effector.
#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/core/Random.h"
#include "engine/physics/CustomEffector.h"
#include "engine/physics/ExplosionForce.h"
#include "engine/physics/PhysicsBodyExtension.h"
#include "engine/physics/SliderJoint2D.h"

namespace physics_test {
namespace {

// Checks the 2D physics layer by building small scenes through the fixture, advancing them with
// Step and comparing transforms, velocities and body counts with values worked out by hand. One
// step lasts kDt, 0.02 s, so expected numbers come from velocity × time or from force / mass ×
// kDt. Objects with several parts are mostly assembled while inactive and then activated, so
// bodies and joints start from the complete setup. The table-driven tests share one scene between
// their cases and destroy each case's object before the next one starts.
TEST_F(PhysicsFixture, DynamicBodiesMoveTheirTransformsAndFollowTransformsMovedByCode) {
  GameObject* o = Make("Ship", {1, 2}, Body::Dynamic, false);
  auto* rb = o->GetComponent<Rigidbody2D>();
  o->transform().SetPosition({1, 2, 3});
  rb->SetVelocity({5, 0});
  rb->SetAngularVelocity(90);
  // Drag would slow the spin, and the rotation check needs the full 90°/s × 0.2 s = 18°.
  rb->SetAngularDrag(0);
  Step(10);  // 0.2 s
  EXPECT_NEAR(o->transform().Position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(o->transform().Position().y, 2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(o->transform().Position().z, 3.0f) << "depth is the transform's own";
  EXPECT_NEAR(o->transform().Rotation(), 18.0f, 1e-3f);
  EXPECT_NEAR(rb->Position().x, 2.0f, 1e-4f);

  // Game code places the object: the body jumps there and keeps its velocity.
  o->transform().SetPosition({-4, 0, 3});
  Step();
  // One step at the kept velocity: -4 + 5 × 0.02 = -3.9. A lost velocity would leave the body at
  // -4, an ignored transform write near 2.1.
  EXPECT_NEAR(o->transform().Position().x, -4.0f + 0.1f, 1e-4f);
  EXPECT_NEAR(rb->Velocity().x, 5.0f, 1e-4f);
}

TEST_F(PhysicsFixture, ChildCollidersJoinTheNearestRigidbodyAndFollowScale) {
  GameObject* root = scene->CreateObject("Root");
  root->SetActive(false);
  auto* rb = root->AddComponent<Rigidbody2D>();
  auto* box = root->AddComponent<BoxCollider2D>();
  GameObject* child = scene->CreateObject("Arm");
  child->SetParent(root, false);
  child->transform().SetLocalPosition({3, 0, 0});
  auto* arm = child->AddComponent<CircleCollider2D>();
  root->SetActive(true);
  EXPECT_EQ(box->AttachedRigidbody(), rb);
  EXPECT_EQ(arm->AttachedRigidbody(), rb);
  EXPECT_EQ(rb->AttachedColliderCount(), 2);
  // Two colliders share one body: the child's circle is a shape on the root's body and gets no
  // static body of its own.
  EXPECT_EQ(world.BodyCount(), 1);

  // Scale reaches the shapes at the next step; the child's placement follows it too.
  root->transform().SetLocalScale({2, 2, 1});
  EXPECT_FLOAT_EQ(box->Bounds().width, 2.0f) << "bounds read the transform at once";
  Step();
  // At scale 2 the box reaches 1 unit from its centre, so (0.9, 0.9) is inside. The arm's centre
  // moves from x = 3 to x = 6 and its radius doubles, so 6.9 is inside and the old centre at 3 is
  // not.
  EXPECT_TRUE(box->OverlapPoint({0.9f, 0.9f}));
  EXPECT_TRUE(arm->OverlapPoint({6.9f, 0}));
  EXPECT_FALSE(arm->OverlapPoint({3, 0}));

  // Without the rigidbody the colliders carry on alone, each on its own static body.
  rb->SetEnabled(false);
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
  // The arm's shape moves to another body here; exactly one shape means it was neither lost nor
  // left behind as a duplicate.
  EXPECT_EQ(arm->ShapeCount(), 1);
  EXPECT_EQ(world.BodyCount(), 2);
  rb->SetEnabled(true);
  EXPECT_EQ(arm->AttachedRigidbody(), rb);
  EXPECT_EQ(world.BodyCount(), 1);
  root->SetActive(false);
  EXPECT_EQ(world.BodyCount(), 0);
}

TEST_F(PhysicsFixture, MovePositionReachesTheTargetInOneStepAndKeepsTheVelocity) {
  GameObject* o = Make("Mover", {0, 0}, Body::Kinematic, false);
  auto* rb = o->GetComponent<Rigidbody2D>();
  rb->SetVelocity({0, 1});
  // The move replaces the velocity's own motion for this step: y ends at 0.75, not at 0.75 + 1 ×
  // 0.02 = 0.77. The 25 and 37.5 units/s needed to cover the distance in 0.02 s must not show in
  // Velocity() afterwards.
  rb->MovePosition({0.5f, 0.75f});
  Step();
  EXPECT_NEAR(o->transform().Position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(o->transform().Position().y, 0.75f, 1e-4f);
  EXPECT_NEAR(rb->Velocity().y, 1.0f, 1e-5f);
  EXPECT_NEAR(rb->Velocity().x, 0.0f, 1e-5f);
}

TEST_F(PhysicsFixture, ForcesTorquesAndImpulsesActOnDynamicBodiesOnly) {
  GameObject* d = Make("D", {0, 0}, Body::Dynamic, false);
  GameObject* k = Make("K", {5, 0}, Body::Kinematic, false);
  auto* rd = d->GetComponent<Rigidbody2D>();
  rd->SetMass(2);
  rd->AddForce({10, 0});                        // continuous: 10 N for one step → Δv = 10/2 × 0.02
  rd->AddForce({0, 4}, ForceMode2D::Impulse);   // instant: Δv = 4/2
  k->GetComponent<Rigidbody2D>()->AddForce({100, 0});
  Step();
  EXPECT_NEAR(rd->Velocity().x, 0.1f, 1e-5f);
  EXPECT_NEAR(rd->Velocity().y, 2.0f, 1e-5f);
  EXPECT_EQ(k->GetComponent<Rigidbody2D>()->Velocity(), Vec2{});
  Step();
  // No force was added for this second step; one that persisted would bring x to 0.2.
  EXPECT_NEAR(rd->Velocity().x, 0.1f, 1e-5f) << "a force lasts one step";

  // Forces added while the body is not simulated wait for it.
  GameObject* late = scene->CreateObject("Late");
  late->SetActive(false);
  late->transform().SetPosition({20, 0, 0});
  auto* rl = late->AddComponent<Rigidbody2D>();
  late->AddComponent<CircleCollider2D>();
  // Added while the object is inactive, so it can only act in the first step after activation: 50
  // N on the default 1 kg for 0.02 s gives 1 unit/s.
  rl->AddForce({0, -50});
  late->SetActive(true);
  Step();
  EXPECT_NEAR(rl->Velocity().y, -1.0f, 1e-5f);
}

TEST_F(PhysicsFixture, SliderMotorDrivesAlongTheAxisAtItsSpeedWithinItsForce) {
  struct Case {
    float angle, speed, maxForce, seconds;
    Vec2 expectedPosition;
    float expectedSpeed;
  };
  // In the weak-motor case 25 steps at 1 m/s² reach 0.5 m/s, and the ideal distance is ½ × 1 ×
  // 0.5² = 0.125. Stepwise integration updates the velocity before the position and lands nearer
  // 0.13, which the 0.03 position tolerance allows for.
  const Case cases[] = {
      {90, 2, 10000, 1.0f, {0, 2}, 2},       // strong motor: the set speed at once
      {0, -3, 10000, 0.5f, {-1.5f, 0}, -3},  // negative speed runs the other way
      {90, 10, 1, 0.5f, {0, 0.125f}, 0.5f},  // weak motor on 1 kg: 1 m/s² until the speed is reached
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("angle {} speed {} force {}", c.angle, c.speed, c.maxForce));
    GameObject* wing = scene->CreateObject("Wing");
    wing->SetActive(false);
    auto* rb = wing->AddComponent<Rigidbody2D>();
    rb->SetMass(1);
    wing->AddComponent<BoxCollider2D>();
    // With no connected body set, the wing slides relative to the world; an angle of 90 points the
    // axis along +y.
    auto* joint = wing->AddComponent<SliderJoint2D>();
    joint->SetAngle(c.angle);
    joint->SetMotor({c.speed, c.maxForce});
    joint->SetUseMotor(true);
    wing->SetActive(true);
    ASSERT_TRUE(joint->IsSimulated());
    // Rounded, because the float quotient can fall just below a whole number and a plain cast
    // would then drop a step.
    Step(static_cast<int>(std::lround(c.seconds / kDt)));
    EXPECT_NEAR(wing->transform().Position().x, c.expectedPosition.x, 0.03f);
    EXPECT_NEAR(wing->transform().Position().y, c.expectedPosition.y, 0.03f);
    EXPECT_NEAR(joint->JointSpeed(), c.expectedSpeed, 1e-3f);
    // The joint leaves only movement along its axis free, so the motor must not turn the wing.
    EXPECT_NEAR(wing->transform().Rotation(), 0.0f, 1e-3f);
    Destroy(wing);
    // Destroy is deferred, so this step completes the removal before the next case puts its wing
    // in the same place.
    Step();
  }
}

TEST_F(PhysicsFixture, SliderJointBetweenTwoBodiesWaitsForTheConnectedBodyAndObeysLimits) {
  GameObject* hub = Make("Hub", {0, 0}, Body::Kinematic, false);
  GameObject* wing = scene->CreateObject("Wing");
  wing->SetActive(false);
  wing->transform().SetPosition({1, 0, 0});
  wing->AddComponent<Rigidbody2D>();
  wing->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
  auto* joint = wing->AddComponent<SliderJoint2D>();
  joint->SetConnectedBody(hub->GetComponent<Rigidbody2D>());
  joint->SetMotor({4, 10000});
  joint->SetUseMotor(true);
  joint->SetLimits({0, 0.5f});
  joint->SetUseLimits(true);
  // The hub goes inactive before the wing becomes active, so the joint comes up without a
  // simulated partner and has to be created later, when the hub returns.
  hub->SetActive(false);
  wing->SetActive(true);
  EXPECT_FALSE(joint->IsSimulated()) << "the hub is not simulated yet";
  hub->SetActive(true);
  hub->GetComponent<Rigidbody2D>()->SetVelocity({0, 1});
  Step(25);
  EXPECT_TRUE(joint->IsSimulated());
  // Translation counts from where the wing started, x = 1. Unlimited, the motor would cover 4 ×
  // 0.5 s = 2 units; the limit stops it at 0.5, so the wing rests at x = 1.5 while the hub carries
  // it upwards.
  EXPECT_NEAR(joint->JointTranslation(), 0.5f, 0.02f) << "held at the upper limit";
  EXPECT_NEAR(wing->transform().Position().x, 1.5f, 0.02f);
  EXPECT_NEAR(wing->transform().Position().y, hub->transform().Position().y, 0.02f) << "carried by the hub";
}

TEST_F(PhysicsFixture, SliderJointWithoutARigidbodyIsReported) {
  // Capturing starts before the joint is added, so the error is caught whether AddComponent or the
  // step reports it.
  LogCapture log;
  GameObject* o = scene->CreateObject("Loose");
  auto* joint = o->AddComponent<SliderJoint2D>();
  Step();
  EXPECT_FALSE(joint->IsSimulated());
  EXPECT_TRUE(log.Contains("SliderJoint2D on Loose needs a Rigidbody2D on the same object", LogLevel::Error));
}

TEST_F(PhysicsFixture, ExplosionForcePushesInsideThePullsOutsideAndSparesTheCentre) {
  struct Case {
    Vec3 body;
    Vec3 explosion;
    Vec2 expectedForce;
  };
  const float force = 10, radius = 2;
  // The force is force × (1 - l / radius) along the 3D offset divided by its length l, with the
  // depth component dropped. Here that is 10 × 0.293 / √2 ≈ 2.07 on x. Past the radius the factor
  // turns negative, which makes the pull: at l = 4 it is 1 - 4/2 = -1.
  const float diag = 1.0f - std::sqrt(2.0f) / radius;  // body (1,0,0), explosion (0,0,1): l = √2
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {0, 0}},                                  // at the point: no push
      {{1, 0, 0}, {0, 0, 0}, {5, 0}},                                  // halfway: half the force, outwards
      {{0, -2, 0}, {0, 0, 0}, {0, 0}},                                 // at the radius: nothing left
      {{4, 0, 0}, {0, 0, 0}, {-10, 0}},                                // twice the radius: pulled with full force
      {{3, 4, 0}, {3, 5, 0}, {0, -5}},                                 // around another point
      {{1, 0, 0}, {0, 0, 1}, {force * diag / std::sqrt(2.0f), 0}},     // depth counts for the distance only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("body ({}, {}, {}) explosion ({}, {}, {})", c.body.x, c.body.y, c.body.z, c.explosion.x,
                             c.explosion.y, c.explosion.z));
    GameObject* o = Make("Piece", c.body, Body::Dynamic, false);
    o->transform().SetPosition(c.body);
    auto* rb = o->GetComponent<Rigidbody2D>();
    PhysicsBodyExtension::AddExplosionForce(*rb, force, c.explosion, radius);
    Step();
    // One step of a continuous force on 1 kg: Δv = F × dt.
    EXPECT_NEAR(rb->Velocity().x, c.expectedForce.x * kDt, 1e-5f);
    EXPECT_NEAR(rb->Velocity().y, c.expectedForce.y * kDt, 1e-5f);
    Destroy(o);
    Step();
  }
}

TEST_F(PhysicsFixture, ExplosionForceComponentPushesItsBodiesApartWhenItBecomesActive) {
  GameObject* meteor = scene->CreateObject("BrokenMeteor");
  meteor->SetActive(false);
  meteor->transform().SetPosition({10, 0, 0});
  auto* boom = meteor->AddComponent<ExplosionForce>();
  boom->radius = 4;
  boom->power = 20;
  boom->maxTorque = 3;
  const Vec2 offsets[] = {{-1, 0}, {1, 0}, {0, 1}};
  std::vector<Rigidbody2D*> pieces;
  for (Vec2 off : offsets) {
    GameObject* p = scene->CreateObject("Part");
    p->SetParent(meteor, false);
    p->transform().SetLocalPosition(off);
    auto* rb = p->AddComponent<Rigidbody2D>();
    // Drag would reduce the spin that is compared with the torque below.
    rb->SetAngularDrag(0);
    p->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    boom->affectedBodies.emplace_back(rb);
    pieces.push_back(rb);
  }
  boom->affectedBodies.emplace_back(nullptr);  // a missing entry is skipped
  Random expected(1);  // the runtime's generator has the same seed and nothing else draws
  // The pushes are therefore added to bodies that are not simulated yet and must wait for the
  // first step.
  meteor->SetActive(true);  // the component runs before its children's bodies exist
  Step();
  const float inertia = 0.5f * 0.2f * 0.2f;  // 1 kg disc of radius 0.2
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Vec2 dir = offsets[i];
    // Each piece sits 1 unit from the centre: (1 - 1/4) × 20 × 0.02 = 0.3 units/s outwards.
    const float push = (1.0f - 1.0f / boom->radius) * boom->power * kDt;
    EXPECT_NEAR(pieces[i]->Velocity().x, dir.x * push, 1e-4f);
    EXPECT_NEAR(pieces[i]->Velocity().y, dir.y * push, 1e-4f);
    // Two draws per body, the size first and the sign second, taken in the order of
    // affectedBodies. This loop must draw in the same order, or every later piece is compared with
    // the wrong numbers.
    const float r1 = expected.Value(), r2 = expected.Value();
    const float torque = (r2 < 0.5f ? -1.0f : 1.0f) * boom->maxTorque * r1;
    // The inertia is 0.5 × 0.04 = 0.02, so the full torque of 3 would give 3 / 0.02 × 0.02 = 3
    // rad/s, about 172°/s.
    EXPECT_NEAR(pieces[i]->AngularVelocity(), torque / inertia * kDt * kRad2Deg, 1e-2f);
  }
}

TEST_F(PhysicsFixture, CustomEffectorPushesTheFirstOverlappingBodyInItsMask) {
  GameObject* fx = scene->CreateObject("Effector");
  fx->SetLayer(3);
  auto* circle = fx->AddComponent<CircleCollider2D>();
  circle->SetRadius(1);
  circle->SetIsTrigger(true);
  auto* effector = fx->AddComponent<CustomEffector>();
  effector->collider = circle;
  // The mask holds one bit per layer, so this value selects layer 8 alone.
  effector->layerMask = 1 << 8;

  // Each of the first two bodies fails one condition: Far has the right layer but begins at x =
  // 2.5, beyond the radius of 1; Other is within reach but on layer 9. Other and Target are 0.71
  // apart with radii adding up to 0.6, so no contact between them disturbs the velocities.
  GameObject* outside = Make("Far", {3, 0}, Body::Dynamic, false, 0.5f, 8);
  GameObject* wrongLayer = Make("Other", {0, 0.5f}, Body::Dynamic, false, 0.3f, 9);
  GameObject* target = Make("Target", {0.5f, 0}, Body::Dynamic, false, 0.3f, 8);
  Step();
  // A force of 100 towards -x on 1 kg for one step gives -2 units/s.
  EXPECT_NEAR(target->GetComponent<Rigidbody2D>()->Velocity().x, -100 * kDt, 1e-4f);
  EXPECT_EQ(outside->GetComponent<Rigidbody2D>()->Velocity(), Vec2{});
  EXPECT_EQ(wrongLayer->GetComponent<Rigidbody2D>()->Velocity(), Vec2{});

  // A body-less collider found first takes the turn: nobody is pushed.
  Destroy(target);
  GameObject* wall = scene->CreateObject("Wall");
  wall->SetLayer(8);
  wall->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  // Late spans x from 0.4 to 0.8 on layer 8, so neither its place nor its layer rules it out.
  GameObject* late = Make("Late", {0.6f, 0}, Body::Dynamic, false, 0.2f, 8);
  Step();
  EXPECT_EQ(late->GetComponent<Rigidbody2D>()->Velocity(), Vec2{});
}

}  // namespace
}  // namespace physics_test
