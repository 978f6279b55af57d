// The physics components as scene files see them: registered names, fields, references between
// them, and errors for bad values.
#include <nlohmann/json.hpp>

#include "PhysicsTestKit.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/physics/CustomEffector.h"
#include "engine/physics/ExplosionForce.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/SliderJoint2D.h"

namespace physics_test {
namespace {

// References use "path#Component", with child objects reached through their parent, as in
// "Boss/Wing#Rigidbody2D". The numbers fit together: Wing starts at x = 1, its slider may travel 0
// to 2 and the motor runs at 1 unit/s, so one second of simulation ends well inside the limits.
// The layerMask 256 is 1 << 8, the bit of Hull's layer 8. Debris is inactive, yet its fields and
// references must still be read.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Boss", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                    {"type": "CircleCollider2D", "radius": 0.5}],
     "children": [
       {"name": "Wing", "position": [1, 0], "components": [
         {"type": "Rigidbody2D", "mass": 2, "angularDrag": 0, "collisionDetection": "Continuous"},
         {"type": "BoxCollider2D", "size": [0.4, 0.2], "offset": [0.1, 0]},
         {"type": "SliderJoint2D", "connectedBody": "Boss#Rigidbody2D", "angle": 0, "useMotor": true,
          "motor": {"motorSpeed": 1, "maxMotorTorque": 10000}, "useLimits": true, "limits": {"min": 0, "max": 2}}]}]},
    {"name": "Hull", "layer": 8, "components": [
      {"type": "PolygonCollider2D", "isTrigger": true, "paths": [[[5, 0], [6, 0], [5, 1]]]}]},
    {"name": "Effector", "position": [0, 5], "components": [
      {"type": "CircleCollider2D", "radius": 2, "isTrigger": true},
      {"type": "CustomEffector", "collider": "Effector#CircleCollider2D", "layerMask": 256}]},
    {"name": "Debris", "active": false, "components": [
      {"type": "ExplosionForce", "radius": 3, "power": 5, "maxTorque": 1, "affectedBodies": ["Boss/Wing#Rigidbody2D"]}]}
  ]
})";

// Loads scenes from a string instead of a file. A test assigns `text` first and then calls
// LoadScene; the builder ignores which scene name was asked for and builds whatever `text` holds
// at that moment.
class PhysicsComponentsTest : public PhysicsFixture {
protected:
  // The asset database receives the registry's address before the component types are registered,
  // which works because the types are needed first when a scene is built.
  PhysicsComponentsTest() : assets(AssetDatabase::DefaultRoot(), &registry), loader(assets) {
    RegisterPhysicsComponents(registry);
    // The loader gives a list of errors, but the scene manager takes one string, so they are
    // joined one per line. Capturing `this` lets the builder see `text` as it is at load time, not
    // as it was at construction.
    rt.Scenes().SetBuilder([this](Scene& s, std::string& error) {
      std::vector<std::string> errors;
      const bool ok = loader.BuildFromText(s, text, "scenes/Physics.json", errors);
      for (const std::string& e : errors) error += e + "\n";
      return ok;
    });
  }

  // Keep this order: members are constructed as declared, and `assets` takes a pointer to
  // `registry` while `loader` takes `assets`.
  ComponentRegistry registry;
  AssetDatabase assets;
  SceneLoader loader;
  std::string text;
};

TEST_F(PhysicsComponentsTest, ScenesBuildBodiesJointsAndEffectorsFromTheirFields) {
  text = kScene;
  Scene* s = rt.Scenes().LoadScene("Physics");
  ASSERT_NE(s, nullptr);
  GameObject* boss = s->Find("Boss");
  GameObject* wing = s->Find("Boss/Wing");
  auto* wingBody = wing->GetComponent<Rigidbody2D>();
  EXPECT_EQ(boss->GetComponent<Rigidbody2D>()->BodyType(), RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(wingBody->Mass(), 2);
  EXPECT_EQ(wingBody->CollisionDetection(), CollisionDetectionMode2D::Continuous);
  EXPECT_EQ(wing->GetComponent<BoxCollider2D>()->Size(), (Vec2{0.4f, 0.2f}));
  EXPECT_EQ(wing->GetComponent<BoxCollider2D>()->AttachedRigidbody(), wingBody) << "the nearest rigidbody";
  auto* joint = wing->GetComponent<SliderJoint2D>();
  EXPECT_EQ(joint->ConnectedBody(), boss->GetComponent<Rigidbody2D>());
  EXPECT_FLOAT_EQ(joint->Limits().max, 2);
  EXPECT_TRUE(joint->IsSimulated());
  auto* poly = s->Find("Hull")->GetComponent<PolygonCollider2D>();
  EXPECT_TRUE(poly->IsTrigger());
  // A triangle is already convex, so the path stays a single piece.
  EXPECT_EQ(poly->PieceCount(), 1);
  EXPECT_EQ(s->Find("Effector")->GetComponent<CustomEffector>()->collider.Get(),
            s->Find("Effector")->GetComponent<CircleCollider2D>());
  EXPECT_EQ(s->Find("Debris")->GetComponent<ExplosionForce>()->affectedBodies.at(0).Get(), wingBody);

  // 50 steps of 0.02 s make one second, so at 1 unit/s the wing moves from x = 1 to about x = 2.
  Step(50);
  EXPECT_NEAR(joint->JointTranslation(), 1.0f, 0.02f) << "the motor drives the wing out at 1 unit/s";
  EXPECT_NEAR(wing->transform().Position().x, 2.0f, 0.02f);
}

// Puts mistakes into four components of one object, so the test also shows that loading goes on
// past the first bad component and collects the rest.
TEST_F(PhysicsComponentsTest, BadFieldsAreLoadErrorsNamingTheComponentAndField) {
  text = R"({"objects": [{"name": "Bad", "components": [
      {"type": "Rigidbody2D", "bodyType": "Floaty", "mass": 0},
      {"type": "CircleCollider2D", "radius": -1},
      {"type": "BoxCollider2D", "siz": [1, 1]},
      {"type": "SliderJoint2D", "connectedBody": "Nowhere#Rigidbody2D"}]}]})";
  LogCapture log;
  EXPECT_EQ(rt.Scenes().LoadScene("Physics"), nullptr);
  // Joining the lines keeps the check independent of how the errors are spread over log entries.
  std::string all;
  for (const auto& l : log.Lines()) all += l.text + "\n";
  for (const char* expected : {"Rigidbody2D.bodyType", "Rigidbody2D.mass", "CircleCollider2D.radius",
                               "BoxCollider2D", "siz", "SliderJoint2D.connectedBody"})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << " in:\n" << all;
}

}  // namespace
}  // namespace physics_test
