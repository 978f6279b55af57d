// The hit model: who reacts to which hit source, the reported object compared with the listener's
// own, one point per hit, the destruction notifications and their order, the hit flash, and the
// view box.
#include <string>
#include <vector>

#include "combat_TestKit.h"
#include "engine/di/SignalBus.h"
#include "engine/render/MaterialHolder.h"
#include "game/combat/Ally.h"
#include "game/combat/Bounds.h"
#include "game/combat/Bullet.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/combat/GameBounds.h"
#include "game/combat/Laser.h"
#include "game/combat/PlayerSpaceObject.h"
#include "game/core/SpaceObjectDestroyed.h"
#include "game/enemies/EnemyBinding.h"

namespace combat_test {
namespace {

using game::Bullet;
using game::EnemySpaceObject;
using game::Laser;
using game::PlayerSpaceObject;
using game::SpaceObject;

// These are bit positions: a contact mask is built as 1 << layer, so the player's layer gives 256
// and the enemy's gives 512.
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;

class HitModelTest : public CombatFixture {
protected:
  // Builds an object with one component of type T. The points are set before the object is
  // switched on, so whatever activation starts already sees the final hp. Tests that need a
  // container inject the returned object afterwards, when it is already active.
  template <class T>
  T* MakeSpaceObject(const std::string& name, int hp, Vec2 pos = {}, int layer = 0) {
    GameObject* go = Make(name, pos, layer);
    T* so = go->AddComponent<T>();
    so->hp = hp;
    go->SetActive(true);
    return so;
  }
};

enum class Source { Bullet, EnemyContact, Laser, Binding };
enum class Receiver { Enemy, Player, Ally };

// One row of the reaction table. Points are counted from a start of 5, so pointsLost 1 means 4
// points left after one report. Rows that leave out the last value get destroyed = false.
struct ReactionCase {
  Source source;
  Receiver receiver;
  int pointsLost;
  bool destroyed = false;  // an ally is destroyed outright, whatever its points
};

class HitReactionTest : public HitModelTest, public ::testing::WithParamInterface<ReactionCase> {};

// Each row builds a receiver and a bystander of the same type. Both are listening when the report
// is raised, so only the reported object can explain why one reacts and the other does not.
TEST_P(HitReactionTest, EachReceiverReactsOnlyToItsSourcesAndOnlyForItsOwnObject) {
  const ReactionCase c = GetParam();
  auto make = [&](const std::string& name) -> SpaceObject* {
    switch (c.receiver) {
      case Receiver::Enemy:
        return MakeSpaceObject<EnemySpaceObject>(name, 5);
      case Receiver::Player:
        return MakeSpaceObject<PlayerSpaceObject>(name, 5);
      case Receiver::Ally:
        return MakeSpaceObject<game::Ally>(name, 5);
    }
    // Reached only for a value outside the enum, since every listed receiver returns from the
    // switch.
    return nullptr;
  };
  SpaceObject* receiver = make("R");
  SpaceObject* bystander = make("B");
  // The attacker is an active enemy too, so it hears the same reports and its own health is
  // checked as well. It must stay undestroyed here, because a destroyed sender does not hurt the
  // player.
  auto* attacker = MakeSpaceObject<EnemySpaceObject>("Attacker", 5);

  // Raises the row's event for the given target. Bullet, laser and binding reports carry a null
  // sender, so the expected reactions must come from the target alone; only an enemy contact
  // passes a real sender.
  auto raise = [&](GameObject* target) {
    switch (c.source) {
      case Source::Bullet:
        Bullet::OnBulletCollided.Raise(nullptr, target);
        break;
      case Source::EnemyContact:
        EnemySpaceObject::OnEnemyCollided.Raise(attacker, target);
        break;
      case Source::Laser:
        Laser::OnLaserHit.Raise(nullptr, target);
        break;
      case Source::Binding:
        game::EnemyBinding::OnBindingHit.Raise(nullptr, target);
        break;
    }
  };
  raise(receiver->GetGameObject());
  EXPECT_EQ(receiver->GetHealth(), 5 - c.pointsLost);
  EXPECT_EQ(receiver->IsDestroyed(), c.destroyed);
  EXPECT_EQ(bystander->GetHealth(), 5) << "a report names one object; nobody else reacts";
  EXPECT_FALSE(bystander->IsDestroyed());
  EXPECT_EQ(attacker->GetHealth(), 5) << "the event itself never costs the sender a point";

  // A report without a target matches nobody. In the row of a bullet against an enemy the health
  // stays at 4 after this second raise, where a reaction to null would make it 3.
  raise(nullptr);
  EXPECT_EQ(receiver->GetHealth(), 5 - c.pointsLost);
}

// Enemies lose points to bullets only, while the player loses one to all four sources. The ally
// never loses points: a binding hit destroys it with its 5 points intact, which is why the last
// row pairs 0 with true.
INSTANTIATE_TEST_SUITE_P(Table, HitReactionTest,
                         ::testing::Values(ReactionCase{Source::Bullet, Receiver::Enemy, 1},
                                           ReactionCase{Source::EnemyContact, Receiver::Enemy, 0},
                                           ReactionCase{Source::Laser, Receiver::Enemy, 0},
                                           ReactionCase{Source::Bullet, Receiver::Player, 1},
                                           ReactionCase{Source::EnemyContact, Receiver::Player, 1},
                                           ReactionCase{Source::Laser, Receiver::Player, 1},
                                           ReactionCase{Source::Binding, Receiver::Enemy, 0},
                                           ReactionCase{Source::Binding, Receiver::Player, 1},
                                           ReactionCase{Source::Bullet, Receiver::Ally, 0},
                                           ReactionCase{Source::EnemyContact, Receiver::Ally, 0},
                                           ReactionCase{Source::Laser, Receiver::Ally, 0},
                                           ReactionCase{Source::Binding, Receiver::Ally, 0, true}));

TEST_F(HitModelTest, InactiveObjectsNeitherListenNorReact) {
  auto* enemy = MakeSpaceObject<EnemySpaceObject>("E", 5);
  auto* player = MakeSpaceObject<PlayerSpaceObject>("P", 5);
  enemy->gameObject().SetActive(false);
  player->gameObject().SetActive(false);
  Bullet::OnBulletCollided.Raise(nullptr, &enemy->gameObject());
  Bullet::OnBulletCollided.Raise(nullptr, &player->gameObject());
  EXPECT_EQ(enemy->GetHealth(), 5);
  EXPECT_EQ(player->GetHealth(), 5);
  // Switching the object back on makes it listen again. The hit raised while it was off is not
  // made up for: one hit now takes 5 to 4, not to 3.
  enemy->gameObject().SetActive(true);
  Bullet::OnBulletCollided.Raise(nullptr, &enemy->gameObject());
  EXPECT_EQ(enemy->GetHealth(), 4);
}

TEST_F(HitModelTest, AnAlreadyDestroyedEnemyDoesNotHurtThePlayer) {
  auto* player = MakeSpaceObject<PlayerSpaceObject>("P", 5);
  auto* enemy = MakeSpaceObject<EnemySpaceObject>("E", 1);
  // The pointer stays usable as a sender after this, since destruction switches the object off
  // without deleting it. The same contact from a living enemy costs the player one point in the
  // reaction table.
  enemy->Destroy();
  EnemySpaceObject::OnEnemyCollided.Raise(enemy, &player->gameObject());
  EXPECT_EQ(player->GetHealth(), 5);
}

TEST_F(HitModelTest, OnePointLeftIsLostToTheFirstHitAndDamageIsReportedBeforeDestruction) {
  auto* enemy = MakeSpaceObject<EnemySpaceObject>("E", 1);
  DiContainer container;
  // The signal is declared before the enemy is injected and before anyone subscribes to it.
  // Injection is what connects the enemy to the bus; an enemy without it fires no signal.
  container.InstallSignalBus().DeclareSignal<game::SpaceObjectDestroyed>();
  enemy->scoreForDestruction = 40;
  container.Inject(*enemy);

  // Declared before the subscription handles, so it is destroyed after them, and the callbacks
  // that write to it do not outlast it.
  std::vector<std::string> order;
  auto a = enemy->OnDamaged.Subscribe([&] { order.push_back("damaged"); });
  // This event is shared by the whole class and passes the object concerned, so the callback
  // compares pointers to tell this enemy from any other.
  auto b = SpaceObject::OnSpaceObjectDestroyed.Subscribe(
      [&](SpaceObject* s) { order.push_back(s == enemy ? "class-destroyed" : "other"); });
  auto d = enemy->OnThisDestroyed.Subscribe([&] { order.push_back("this-destroyed"); });
  auto e = container.Resolve<SignalBus>().Subscribe<game::SpaceObjectDestroyed>(
      [&](const game::SpaceObjectDestroyed& s) {
        order.push_back("signal " + std::to_string(s.scoreForDestruction));
      });

  // One hit takes the single point, 1 to 0, and sets off the whole chain. Comparing the complete
  // vector checks the order and also that each notification comes exactly once.
  Bullet::OnBulletCollided.Raise(nullptr, &enemy->gameObject());
  EXPECT_EQ(order, (std::vector<std::string>{"damaged", "class-destroyed", "this-destroyed", "signal 40"}));
  EXPECT_TRUE(enemy->IsDestroyed());
  EXPECT_FALSE(enemy->gameObject().ActiveSelf()) << "a destroyed object is switched off, not deleted";
}

TEST_F(HitModelTest, DestroyingTwiceNotifiesOnceWhileLaterDamageStillCounts) {
  auto* so = MakeSpaceObject<PlayerSpaceObject>("P", 2);
  DiContainer container;
  container.InstallSignalBus().DeclareSignal<game::SpaceObjectDestroyed>();
  container.Inject(*so);
  int classWide = 0, own = 0, signals = 0, damaged = 0;
  auto a = SpaceObject::OnSpaceObjectDestroyed.Subscribe([&](SpaceObject*) { classWide++; });
  auto b = so->OnThisDestroyed.Subscribe([&] { own++; });
  auto c = container.Resolve<SignalBus>().Subscribe<game::SpaceObjectDestroyed>(
      [&](const game::SpaceObjectDestroyed&) { signals++; });
  auto d = so->OnDamaged.Subscribe([&] { damaged++; });

  // Destroy leaves the points alone, so both are still there for the two TakeDamage calls: 2 to 1
  // to 0. The second call reaches zero on an object already destroyed, and even that adds no
  // further notification.
  so->Destroy();
  so->Destroy();
  so->TakeDamage();
  so->TakeDamage();
  EXPECT_EQ(classWide, 1);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(signals, 1);
  EXPECT_EQ(damaged, 2);
  EXPECT_EQ(so->GetHealth(), 0) << "TakeDamage does not look at the destroyed flag";
}

TEST_F(HitModelTest, AListenerOfOnDamagedCanSaveTheObject) {
  auto* so = MakeSpaceObject<EnemySpaceObject>("E", 1);
  // The listener runs after the point is taken and before the remaining points are judged: 1 drops
  // to 0, the listener writes 3, and the object survives. Checking for zero before raising
  // OnDamaged would break this.
  auto heal = so->OnDamaged.Subscribe([&] { so->hp = 3; });
  so->TakeDamage();
  EXPECT_FALSE(so->IsDestroyed());
  EXPECT_EQ(so->GetHealth(), 3);
}

TEST_F(HitModelTest, WithoutInjectionDestructionFiresNoSignalAndHitsDoNotFlash) {
  auto* enemy = MakeSpaceObject<EnemySpaceObject>("E", 1);
  GameObject* art = Make("Art", {}, 0, &enemy->gameObject());
  auto* sprite = art->AddComponent<SpriteRenderer>();
  art->SetActive(true);
  enemy->spriteRenderers.push_back(sprite);
  // Raised from 1 to 2 so that the first hit leaves the enemy alive. The material is then checked
  // on a living enemy, and the second hit shows that destruction also works without a container.
  enemy->hp = 2;
  Bullet::OnBulletCollided.Raise(nullptr, &enemy->gameObject());
  EXPECT_EQ(sprite->material, MaterialRef(Material::Default()));
  Bullet::OnBulletCollided.Raise(nullptr, &enemy->gameObject());
  EXPECT_TRUE(enemy->IsDestroyed());
}

TEST_F(HitModelTest, TheHitFlashWearsTheTargetMaterialForATenthOfASecondThenTheSharedDefault) {
  GameObject* holderObject = Make("Materials");
  auto* holder = holderObject->AddComponent<MaterialHolder>();
  holderObject->SetActive(true);
  DiContainer container;
  // The holder is bound before the enemy is injected, so that the enemy can receive it. This is
  // the difference from the test without injection, where a hit leaves the material unchanged.
  container.Bind<MaterialHolder>().FromInstance(holder);

  auto* enemy = MakeSpaceObject<EnemySpaceObject>("E", 5);
  container.Inject(*enemy);
  GameObject* art = Make("Art", {}, 0, &enemy->gameObject());
  auto* sprite = art->AddComponent<SpriteRenderer>();
  // Additive differs from both the flash and the default material, so the final check can tell a
  // reset to the default from a return to the earlier material.
  sprite->material = Material::Additive();  // its own former material is not restored
  art->SetActive(true);
  enemy->spriteRenderers.push_back(sprite);

  Bullet::OnBulletCollided.Raise(nullptr, &enemy->gameObject());
  EXPECT_EQ(sprite->material, MaterialRef(Material::HitFlash()));
  // A step is 0.02 s, so four steps stay under the tenth of a second and two more pass it.
  Step(4);  // 0.08 s
  EXPECT_EQ(sprite->material, MaterialRef(Material::HitFlash()));
  Step(2);  // 0.12 s
  EXPECT_EQ(sprite->material, MaterialRef(Material::Default()));
}

// --- contacts through the physics world ---

class ContactTest : public HitModelTest {
protected:
  // A player object with a dynamic body and a solid collider, and an enemy overlapping it.
  void Build(bool enemyTrigger, int enemyHp, int collideWith) {
    GameObject* p = Make("Ship", {0, 0}, kPlayerLayer);
    AddBody(p, Body::Dynamic, false);
    player = p->AddComponent<PlayerSpaceObject>();
    // Enough points that the few contacts in these tests cannot destroy the player, so every loss
    // can be read off directly.
    player->hp = 100;
    p->SetActive(true);
    // Placed 0.2 to the side of the ship, so the two colliders overlap from the first step without
    // any movement.
    GameObject* e = Make("Enemy", {0.2f, 0}, kEnemyLayer);
    AddBody(e, enemyTrigger ? Body::Kinematic : Body::Dynamic, enemyTrigger);
    enemy = e->AddComponent<EnemySpaceObject>();
    enemy->hp = enemyHp;
    enemy->collideWith = collideWith;
    e->SetActive(true);
    // Subscribed before the first physics step, so no contact report is missed. The handle is kept
    // in a member because the subscription has to last beyond Build.
    reports = EnemySpaceObject::OnEnemyCollided.Subscribe(
        [this](EnemySpaceObject*, GameObject* o) { reported.push_back(o); });
  }
  PlayerSpaceObject* player = nullptr;
  EnemySpaceObject* enemy = nullptr;
  // Declared before the handle below it. Members are destroyed in reverse order, so the handle
  // goes first and the vector is still there for its callback until then.
  std::vector<GameObject*> reported;
  Subscription reports;
};

TEST_F(ContactTest, ALastingTriggerContactCostsOnePointAndOneReportPerPhysicsStep) {
  Build(/*enemyTrigger=*/true, 10, 1 << kPlayerLayer);
  Step(1);  // the first step of a trigger overlap is not handled on its own
  EXPECT_EQ(enemy->GetHealth(), 10);
  // Five steps in all, of which four count: the enemy goes from 10 to 6 and the player from 100 to
  // 96, with four reports.
  Step(4);
  EXPECT_EQ(enemy->GetHealth(), 6);
  EXPECT_EQ(player->GetHealth(), 96);
  ASSERT_EQ(reported.size(), 4u);
  for (GameObject* o : reported) EXPECT_EQ(o, &player->gameObject());
}

TEST_F(ContactTest, TheFirstStepOfACollisionCounts) {
  Build(/*enemyTrigger=*/false, 10, 1 << kPlayerLayer);
  // Unlike a trigger overlap, a solid collision already costs both sides a point in its first
  // step.
  Step(1);
  EXPECT_EQ(enemy->GetHealth(), 9);
  EXPECT_EQ(player->GetHealth(), 99);
}

TEST_F(ContactTest, ObjectsOutsideTheContactMaskAreIgnored) {
  // The mask names layer 9 while the ship is on layer 8, so 512 & 256 is 0 and the overlap has no
  // effect on either side.
  Build(/*enemyTrigger=*/true, 10, 1 << kEnemyLayer);
  Step(5);
  EXPECT_EQ(enemy->GetHealth(), 10);
  EXPECT_EQ(player->GetHealth(), 100);
  EXPECT_TRUE(reported.empty());
}

TEST_F(ContactTest, AnEnemyDestroyedByItsContactStillHurtsOnceAndThenStops) {
  Build(/*enemyTrigger=*/true, 1, 1 << kPlayerLayer);
  // Step one does nothing, and step two sends the report and then takes the enemy's only point.
  // Steps three to five find it switched off. With the order reversed the sender would already be
  // destroyed and the player would keep 100.
  Step(5);
  EXPECT_TRUE(enemy->IsDestroyed());
  EXPECT_EQ(player->GetHealth(), 99) << "the report comes before the enemy's own point is lost";
  EXPECT_EQ(reported.size(), 1u);
}

// --- the view box ---

TEST_F(HitModelTest, TheViewBoxFollowsTheCameraAndTellsWhatIsOutside) {
  GameObject* b = Make("Bounds", {0, 0}, 2);
  auto* box = b->AddComponent<BoxCollider2D>();
  box->SetIsTrigger(true);
  auto* bounds = b->AddComponent<game::Bounds>();
  b->SetActive(true);
  EXPECT_EQ(game::Bounds::Instance(), bounds);
  // The box takes its size from the camera during a step, so each change of camera or screen below
  // needs a step before it is checked.
  Step(1);
  // The aspect is 0.5625, so a half height of 4.8 gives a half width of 2.7. The probe is
  // therefore inside at x 2.6 and outside at x 2.8.
  const float aspect = 540.0f / 960.0f;
  EXPECT_FLOAT_EQ(box->Size().x, 2 * 4.8f * aspect);
  EXPECT_FLOAT_EQ(box->Size().y, 9.6f);

  GameObject* probe = Make("Probe", {0, 0});
  probe->transform().SetPosition({2.6f, 4.7f, 30.0f});  // z does not matter
  EXPECT_FALSE(bounds->IsOutside(probe->transform()));
  probe->transform().SetPosition({2.8f, 0, 0});
  EXPECT_TRUE(bounds->IsOutside(probe->transform()));

  // The half height 6 gives a half width of 3.375, so the probe left at x 2.8 is now inside
  // without having moved.
  camera->orthographicSize = 6;
  Step(1);
  EXPECT_FLOAT_EQ(box->Size().y, 12.0f);
  EXPECT_FALSE(bounds->IsOutside(probe->transform()));

  Screen::SetSize(960, 960);
  Step(1);
  EXPECT_FLOAT_EQ(box->Size().x, 12.0f);
  // The screen size is shared by all tests, so it is put back. The checks above are EXPECT and
  // carry on after a failure, so this line is still reached.
  Screen::SetSize(540, 960);
}

TEST(GameBoundsTest, LowerMeansBelowMinusSeven) {
  struct Case {
    float y;
    bool lower;
  };
  // The limit itself is not lower: -7 is held exactly by a float, so the case at -7.0 really tests
  // the strict comparison.
  for (Case c : {Case{-7.01f, true}, Case{-7.0f, false}, Case{0, false}, Case{-100, true}, Case{8, false}}) {
    engine::GameObject go("probe");
    go.transform().SetPosition({3, c.y, 0});
    EXPECT_EQ(game::GameBounds::IsLower(go.transform()), c.lower) << c.y;
  }
}

}  // namespace
}  // namespace combat_test
