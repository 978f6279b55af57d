// Meteors and their pieces: the launch, one OnMeteorDestroyed after the ordinary destruction however
// often it is destroyed, the pool of broken meteors (ten made ahead, never handed back), and pieces
// retired as they leave the view.
#include <string>
#include <vector>

#include "combat_TestKit.h"
#include "engine/physics/ExplosionForce.h"
#include "game/combat/Bounds.h"
#include "game/enemies/BrokenMeteor.h"
#include "game/enemies/BrokenMeteorSpawner.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/Meteor.h"
#include "game/enemies/MeteorPart.h"

namespace combat_test {
namespace {

using game::BrokenMeteor;
using game::BrokenMeteorSpawner;
using game::Meteor;

// Sets up what the meteor tests share: registered components, a trigger box carrying Bounds, and
// builders for meteors, the template and its spawner. The builders for meteors and spawners set
// every field before switching the object on, so activation finds it complete.
class MeteorsTest : public CombatFixture {
protected:
  MeteorsTest() {
    ComponentRegistry& r = ComponentRegistry::Default();
    game::RegisterEnemyComponents(r);
    // The default registry outlives a single test while this constructor runs for each one, so the
    // type is registered only if it is not there yet.
    if (!r.Find<ExplosionForce>()) r.Register<ExplosionForce>("ExplosionForce");
    GameObject* b = Make("Bounds", {0, 0}, 13);
    b->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    b->AddComponent<game::Bounds>();
    b->SetActive(true);
  }

  // A meteor at `pos` flying down the screen at 2 units/s.
  Meteor* MakeMeteor(const std::string& name, Vec2 pos) {
    GameObject* go = Make(name, pos, 10);
    // A meteor flies along its own up direction, and half a turn points that down the screen.
    go->transform().SetRotation(180);
    auto* body = go->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    go->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    auto* m = go->AddComponent<Meteor>();
    m->meteorBody = body;
    m->speed = 2;
    m->hp = 1;
    go->SetActive(true);
    return m;
  }

  // The template of a broken meteor: two pieces thrown apart, an inactive scene object as the
  // levels keep it.
  BrokenMeteor* MakeBrokenMeteorTemplate() {
    // The root is never switched on here, so the template stays out of play and only its copies
    // fly.
    GameObject* root = Make("Broken Meteor");
    auto* broken = root->AddComponent<BrokenMeteor>();
    auto* force = root->AddComponent<ExplosionForce>();
    force->power = 10;
    force->radius = 2;
    // The force starts disabled, so the template does not carry a force that is already running.
    force->SetEnabled(false);
    broken->explosionForce = force;
    for (float x : {-0.2f, 0.2f}) {
      GameObject* piece = Make(x < 0 ? "Left" : "Right", {x, 0}, 10, root);
      piece->SetActive(true);  // active under its inactive root
      auto* body = piece->AddComponent<Rigidbody2D>();
      body->SetGravityScale(0);
      piece->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
      piece->AddComponent<game::MeteorPart>()->hp = 1;
      // Each piece is listed twice for two purposes: meteorParts receive the meteor's velocity
      // when it breaks, and affectedBodies are what the explosion pushes apart.
      broken->meteorParts.push_back(body);
      force->affectedBodies.push_back(body);
    }
    return broken;
  }

  // Accepts a null template for the test of a spawner without one. With a template, the pool is
  // ready as soon as the object is switched on, without a step.
  BrokenMeteorSpawner* MakeSpawner(BrokenMeteor* tmpl) {
    GameObject* go = Make("Spawner");
    auto* spawner = go->AddComponent<BrokenMeteorSpawner>();
    spawner->brokenMeteorPrefab = tmpl;
    go->SetActive(true);
    return spawner;
  }

  // Lists borrowed entries in pool order. Since none is handed back, this is also the order in
  // which the meteors broke, so entry i belongs to the i-th one destroyed. The spawner must have a
  // pool.
  static std::vector<BrokenMeteor*> InUse(const BrokenMeteorSpawner& spawner) {
    std::vector<BrokenMeteor*> out;
    for (const auto& entry : spawner.Pool()->PooledObjects())
      if (entry.IsBorrowed()) out.push_back(entry.InstancedObject());
    return out;
  }
};

TEST_F(MeteorsTest, AMeteorFliesAlongItsFacingWithSomeSpin) {
  Meteor* meteor = MakeMeteor("Meteor", {0, 3});
  Step(1);
  EXPECT_NEAR(meteor->GetBody()->Velocity().x, 0, 1e-4f);
  EXPECT_NEAR(meteor->GetBody()->Velocity().y, -2, 1e-4f);
  // The amount of spin is not fixed, so only its sign is checked.
  EXPECT_GE(meteor->GetBody()->AngularVelocity(), 0);
  Step(10);
  // Eleven steps have run in all, one above and ten here, at 2 units/s downward from y = 3.
  EXPECT_NEAR(meteor->transform().Position().y, 3 - 2 * 11 * kDt, 1e-3f);
}

TEST_F(MeteorsTest, AMeteorDestroyedTwiceRaisesOnMeteorDestroyedOnceAfterTheOrdinaryDestruction) {
  Meteor* meteor = MakeMeteor("Meteor", {0, 3});
  std::vector<std::string> order;
  Subscription a = game::SpaceObject::OnSpaceObjectDestroyed.Subscribe([&](game::SpaceObject* s) {
    if (s == meteor) order.push_back("destroyed");
  });
  Subscription b = meteor->OnThisDestroyed.Subscribe([&] { order.push_back("this destroyed"); });
  Subscription c = Meteor::OnMeteorDestroyed.Subscribe([&](Meteor* m) {
    EXPECT_EQ(m, meteor);
    // Notes whether the object is still on when the event arrives: by then the ordinary
    // destruction must already have switched it off.
    order.push_back(std::string("meteor destroyed, ") + (m->gameObject().ActiveSelf() ? "on" : "off"));
  });
  // With one point this hit already destroys the meteor. The two calls after it must add nothing
  // to the order.
  meteor->TakeDamage();
  meteor->Destroy();
  meteor->TakeDamage();  // hit again after its destruction: points go, the destruction does not repeat
  EXPECT_EQ(order, (std::vector<std::string>{"destroyed", "this destroyed", "meteor destroyed, off"}));
}

TEST_F(MeteorsTest, TwelveMeteorsBorrowTwelveBrokenMeteorsTwoBeyondTheTenMadeAhead) {
  BrokenMeteorSpawner* spawner = MakeSpawner(MakeBrokenMeteorTemplate());
  ASSERT_NE(spawner->Pool(), nullptr);
  EXPECT_EQ(spawner->Pool()->PooledObjects().size(), 10u);
  EXPECT_TRUE(InUse(*spawner).empty());

  std::vector<Meteor*> meteors;
  for (int i = 0; i < 12; ++i)
    meteors.push_back(MakeMeteor("Meteor " + std::to_string(i), {-2.2f + 0.4f * i, 4}));
  // The meteors have their launch velocity after one step, and the pieces are expected to take it
  // over.
  Step(1);
  for (int i = 0; i < 12; ++i) {
    // Turned only after the launch, so facing and flight differ: meteor 3 faces 30 degrees yet
    // still falls straight down. The pieces must copy the rotation and the velocity separately.
    meteors[static_cast<size_t>(i)]->transform().SetRotation(static_cast<float>(10 * i));
    meteors[static_cast<size_t>(i)]->TakeDamage();
  }
  // The first ten meteors use up the prepared copies, and the eleventh and twelfth each add one.
  EXPECT_EQ(spawner->Pool()->PooledObjects().size(), 12u);
  const std::vector<BrokenMeteor*> used = InUse(*spawner);
  ASSERT_EQ(used.size(), 12u) << "none is handed back";
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    BrokenMeteor* pieces = used[static_cast<size_t>(i)];
    EXPECT_TRUE(pieces->gameObject().ActiveSelf());
    EXPECT_NEAR(pieces->transform().Position().x, meteors[static_cast<size_t>(i)]->transform().Position().x,
                1e-4f);
    EXPECT_NEAR(pieces->transform().Position().y, meteors[static_cast<size_t>(i)]->transform().Position().y,
                1e-4f);
    EXPECT_NEAR(pieces->transform().Rotation(), 10.0f * i, 1e-3f);
    for (const auto& piece : pieces->meteorParts) EXPECT_NEAR(piece->Velocity().y, -2, 1e-4f);
  }

  // The explosion then throws the two pieces apart, each still falling with the meteor.
  Step(1);
  BrokenMeteor* first = used[0];
  // Turning the velocity back by the root's rotation gives it in the broken meteor's own space,
  // where the pieces sit at x = -0.2 and 0.2. The first one has rotation 0, so its fall has no
  // sideways share and the sign of x comes from the explosion alone.
  const float left = first->meteorParts[0]->Velocity().Rotated(-first->transform().Rotation()).x;
  const float right = first->meteorParts[1]->Velocity().Rotated(-first->transform().Rotation()).x;
  EXPECT_LT(left, 0);
  EXPECT_GT(right, 0);
}

TEST_F(MeteorsTest, PiecesLeavingTheViewOrShotAreSwitchedOffAndThenTheBrokenMeteorItself) {
  BrokenMeteorSpawner* spawner = MakeSpawner(MakeBrokenMeteorTemplate());
  Meteor* meteor = MakeMeteor("Meteor", {0, 4.2f});
  Step(1);
  meteor->TakeDamage();
  // at() throws if nothing was borrowed, where an index would read past the end.
  BrokenMeteor* pieces = InUse(*spawner).at(0);
  GameObject& left = pieces->meteorParts[0]->gameObject();
  GameObject& right = pieces->meteorParts[1]->gameObject();
  right.GetComponent<game::MeteorPart>()->TakeDamage();  // shot
  EXPECT_FALSE(right.ActiveSelf());
  EXPECT_TRUE(pieces->gameObject().ActiveSelf()) << "one piece is still flying";

  // Falling at 2 units/s from y = 4.2, the left piece leaves the bottom of the view (y -4.8).
  int frames = 0;
  // The way down is 9 units, about 4.5 s. The cap on steps turns a piece that never leaves into a
  // failed check instead of an endless loop.
  while (left.ActiveSelf() && frames < 400) {
    Step(1);
    ++frames;
  }
  EXPECT_FALSE(left.ActiveSelf());
  EXPECT_LT(left.transform().Position().y, -4.8f);
  EXPECT_FALSE(pieces->gameObject().ActiveSelf()) << "no piece left: the broken meteor is off";
  EXPECT_EQ(InUse(*spawner).size(), 1u) << "and still not handed back";
}

TEST_F(MeteorsTest, ASpawnerWithoutATemplateSaysSoAndIgnoresMeteors) {
  // Capturing starts before the spawner is switched on, because the error is logged during
  // activation.
  LogCapture log;
  BrokenMeteorSpawner* spawner = MakeSpawner(nullptr);
  EXPECT_EQ(spawner->Pool(), nullptr);
  EXPECT_EQ(log.CountErrors(), 1);
  // There is no check after this: the test passes if breaking a meteor without a pool does no
  // harm.
  MakeMeteor("Meteor", {0, 3})->TakeDamage();
}

}  // namespace
}  // namespace combat_test
