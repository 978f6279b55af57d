// Guns and projectiles: the gun timer, bullet flight, retirement and the one-hit rule, lasers, the
// player's guns with their power-up, the start-of-level silence, salvos, the heat glow, bullet looks
// and the drill boss's saw.
#include <memory>
#include <vector>

#include "combat_TestKit.h"
#include "engine/core/Transform.h"
#include "game/combat/Bounds.h"
#include "game/combat/Bullet.h"
#include "game/combat/BulletChanger.h"
#include "game/combat/BulletController.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/combat/Gun.h"
#include "game/combat/GunHeater.h"
#include "game/combat/GunHeaterController.h"
#include "game/combat/Laser.h"
#include "game/combat/PlayerGunController.h"
#include "game/combat/PlayerGunDisabler.h"
#include "game/combat/SalvoController.h"
#include "game/combat/Saw.h"
#include "game/combat/SawLauncher.h"
#include "game/core/PlayerGunControllerSettings.h"
#include "game/utils/ObjectPool.h"

namespace combat_test {
namespace {

using game::Bullet;
using game::EnemySpaceObject;
using game::BulletController;
using game::Gun;

// The bullet template's mask holds only this layer's bit, and MakeEnemy uses the layer by default,
// so an enemy can be hit unless a test passes another layer.
constexpr int kEnemyLayer = 9;
constexpr int kBoundsLayer = 2;

// Shared setup for the gun tests: an active BulletController that tracks the bullets in flight,
// and one inactive bullet template that every gun from MakeGun uses. A change to `bullet`
// therefore affects all guns of the test, and has to be made before the first shot to show in the
// copies.
class GunFixture : public CombatFixture {
protected:
  GunFixture() {
    GameObject* c = Make("Bullets");
    controller = c->AddComponent<BulletController>();
    c->SetActive(true);
    // The template is a scene object kept inactive; the pools copy it as it is.
    bulletTemplate = Make("BulletTemplate", {0, -20});
    AddBody(bulletTemplate, Body::None, /*trigger=*/true, 0.1f);
    bullet = bulletTemplate->AddComponent<Bullet>();
    bullet->velocityY = 10;
    // The mask has one bit per layer: 1 << 9 accepts layer 9 and rejects, for example, layer 3.
    bullet->collideWith = 1 << kEnemyLayer;
  }

  // The view box for the fixture's camera (about 5.4 x 9.6 units around the origin).
  void AddBounds() {
    GameObject* b = Make("Bounds", {0, 0}, kBoundsLayer);
    b->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    b->AddComponent<game::Bounds>();
    b->SetActive(true);
  }

  // `rate` is in shots per second and `rotation` in degrees, counter-clockwise, so 90 turns the up
  // axis to the left. The fields are filled while the object is still inactive; later changes go
  // through SetFireRate.
  Gun* MakeGun(const std::string& name, float rate, Vec2 pos = {}, float rotation = 0, GameObject* parent = nullptr) {
    GameObject* g = Make(name, pos, 0, parent);
    g->transform().SetRotation(rotation);
    Gun* gun = g->AddComponent<Gun>();
    gun->bullet = bullet;
    gun->fireRate = rate;
    g->SetActive(true);
    return gun;
  }

  // Counts the gun's shots, frame by frame: shots[i] is the number fired in frame i.
  std::vector<int> Run(Gun* gun, int frames, float dt) {
    int fired = 0;
    // The callback writes to a local variable, so the subscription must not outlive this call.
    auto s = gun->OnBulletFired.Subscribe([&] { fired++; });
    std::vector<int> shots;
    for (int i = 0; i < frames; ++i) {
      // Cleared before each frame, so an entry holds the shots of that frame alone and two shots
      // in one frame would show up as 2.
      fired = 0;
      Step(1, dt);
      shots.push_back(fired);
    }
    return shots;
  }

  // Body::None gives an enemy with a collider but no rigid body, which is how a test gets an
  // object that bullets ignore.
  EnemySpaceObject* MakeEnemy(const std::string& name, Vec2 pos, int hp = 5, Body body = Body::Kinematic, int layer = kEnemyLayer) {
    GameObject* e = Make(name, pos, layer);
    AddBody(e, body, false, 0.5f);
    auto* enemy = e->AddComponent<EnemySpaceObject>();
    enemy->hp = hp;
    e->SetActive(true);
    return enemy;
  }

  BulletController* controller = nullptr;
  GameObject* bulletTemplate = nullptr;
  Bullet* bullet = nullptr;
};

// --- the gun timer ---

struct TimerCase {
  float rate;
  float dt;
  int frames;
  int expectedShots;
};

class GunTimerTest : public GunFixture, public ::testing::WithParamInterface<TimerCase> {};

// The expected counts follow from a timer that fires in the first frame where the summed time is
// above 1 / rate and then starts again from zero. With rate 2 and frames of 0.25 s the sums are
// 0.25, 0.5 and 0.75, so frames 3, 6 and 9 fire: 3 shots.
TEST_P(GunTimerTest, AtMostOneShotPerFrameAndTheRemainderIsDropped) {
  const TimerCase c = GetParam();
  Gun* gun = MakeGun("Gun", c.rate);
  const std::vector<int> shots = Run(gun, c.frames, c.dt);
  int total = 0;
  for (int n : shots) {
    EXPECT_LE(n, 1);
    total += n;
  }
  EXPECT_EQ(total, c.expectedShots) << "rate " << c.rate << " dt " << c.dt;
}

INSTANTIATE_TEST_SUITE_P(Rates, GunTimerTest,
                         ::testing::Values(TimerCase{50, 1.0f / 30, 30, 30},  // once per frame, not 50 per second
                                           TimerCase{1, 0.3f, 20, 5},         // every 4th frame: 1.2 s per shot, not 1 s
                                           TimerCase{2, 0.25f, 9, 3},         // a delay exactly at the period waits a frame
                                           TimerCase{8, 1.0f / 32, 40, 8}));  // 5 frames per shot: 1.25 s for 8, not 1 s

TEST_F(GunFixture, ASilentGunKeepsItsTimerSoItFiresWithinOnePeriodOfBeingEnabled) {
  Gun* gun = MakeGun("Gun", 1);
  gun->DeactivateMechanics();
  std::vector<int> silent = Run(gun, 6, 0.3f);  // the due shot of frame 4 is dropped; 0.6 s elapsed since
  EXPECT_EQ(std::count(silent.begin(), silent.end(), 1), 0);
  gun->ActivateMechanics();
  std::vector<int> shots = Run(gun, 3, 0.3f);
  // The timer stood at 0.6 s when the gun was enabled: 0.9 s is not enough, 1.2 s passes the 1 s
  // period and fires, and the third frame starts over at 0.3 s.
  EXPECT_EQ(shots, (std::vector<int>{0, 1, 0}));
}

// --- bullets ---

TEST_F(GunFixture, BulletsFlyAlongTheirGunsUpAxisAndRetireToTheirPoolOutsideTheView) {
  AddBounds();
  // Rate 0.5 means a period of 2 s, so the first frame cannot fire. Raising the rate to 50
  // shortens the period to 0.02 s, which the time of two frames exceeds, so the shot falls exactly
  // in the second Step. Other bullet tests below use the same sequence.
  Gun* gun = MakeGun("Gun", 0.5f, {1, 0}, 90);  // up axis points left
  Step(1);
  gun->SetFireRate(50);
  Step(1);  // fires
  // Silencing the gun right after its shot leaves one bullet in flight, so index 0 is certain to
  // be that bullet.
  gun->SetIsSpawnBullets(false);
  ASSERT_EQ(controller->ActiveBulletCount(), 1u);
  Bullet* b = controller->ActiveBullet(0);
  EXPECT_TRUE(b->gameObject().ActiveSelf());
  Step(5);
  // Five frames at 10 units per second cover 1 unit, from x = 1 to 0; the frame that fired the
  // bullet adds no movement.
  EXPECT_NEAR(b->transform().Position().x, 1 - 5 * 10 * kDt, 1e-3f);
  EXPECT_NEAR(b->transform().Position().y, 0, 1e-3f);
  Step(20);  // past x = -2.7
  EXPECT_EQ(controller->ActiveBulletCount(), 0u);
  EXPECT_FALSE(b->gameObject().ActiveSelf());
  // Leaving the controller's list is not enough: the bullet must also be handed back, or the pool
  // would have to grow for later shots.
  const auto& entries = gun->BulletsPool()->PooledObjects();
  for (const auto& e : entries) EXPECT_FALSE(e.IsBorrowed());
}

TEST_F(GunFixture, WithEveryBulletInFlightTheNextShotGrowsThePoolByOne) {
  Gun* gun = MakeGun("Gun", 50);
  // Has to be set before the first Step, because that frame already fires and takes a bullet from
  // the pool.
  gun->initialObjectPool = 5;
  bullet->velocityY = 0;  // no view box and no movement: bullets stay in flight
  // Each 0.05 s frame is longer than the 0.02 s period, so six frames fire six shots: five use up
  // the initial pool and the sixth adds an entry.
  Step(6, 0.05f);
  EXPECT_EQ(controller->ActiveBulletCount(), 6u);
  EXPECT_EQ(gun->BulletsPool()->PooledObjects().size(), 6u);
}

TEST_F(GunFixture, ABulletHitsOneObjectWithARigidBodyInItsMaskAndIsRetiredNextUpdate) {
  EnemySpaceObject* first = MakeEnemy("First", {0, 1});
  EnemySpaceObject* second = MakeEnemy("Second", {0, 1});  // same place: both touched in one step
  std::vector<GameObject*> reported;
  auto s = Bullet::OnBulletCollided.Subscribe([&](Bullet*, GameObject* o) { reported.push_back(o); });
  Gun* gun = MakeGun("Gun", 0.5f);
  Step(1);
  gun->SetFireRate(50);
  Step(1);
  gun->SetIsSpawnBullets(false);
  Bullet* b = controller->ActiveBullet(0);
  // Stops in the very step of the hit, so the checks below see the state before the next update:
  // the bullet is already inactive but has not yet left the controller's list.
  for (int i = 0; i < 10 && reported.empty(); ++i) Step(1);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_TRUE(b->Collided());
  EXPECT_FALSE(b->gameObject().ActiveSelf());
  // Which enemy is touched first is left open, so only the sum is checked: 5 + 5 - 1 = 9.
  EXPECT_EQ(first->GetHealth() + second->GetHealth(), 9) << "one hit point, on one of the two";
  Step(1);
  EXPECT_EQ(controller->ActiveBulletCount(), 0u);
  // Further steps make sure that the second enemy, which is still in the same place, does not get
  // a late report.
  Step(10);
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(GunFixture, BulletsPassThroughCollidersWithoutABodyOrOutsideTheirMask) {
  MakeEnemy("NoBody", {0, 1}, 5, Body::None);
  EnemySpaceObject* friendly = MakeEnemy("OtherLayer", {0, 2}, 5, Body::Kinematic, 3);
  int reports = 0;
  auto s = Bullet::OnBulletCollided.Subscribe([&](Bullet*, GameObject*) { reports++; });
  Gun* gun = MakeGun("Gun", 0.5f);
  Step(1);
  gun->SetFireRate(50);
  Step(1);
  gun->SetIsSpawnBullets(false);
  Bullet* b = controller->ActiveBullet(0);
  Step(20);  // 4 units up
  EXPECT_EQ(reports, 0);
  EXPECT_FALSE(b->Collided());
  // Being above y = 3 proves that the bullet has passed both objects, at y = 1 and y = 2, and was
  // not just short of them.
  EXPECT_GT(b->transform().Position().y, 3.0f);
  EXPECT_EQ(friendly->GetHealth(), 5);
}

TEST_F(GunFixture, ALaserReportsAnObjectOnceEachTimeItEnters) {
  GameObject* beam = Make("Laser", {0, 0}, 0);
  AddBody(beam, Body::Kinematic, true, 1.0f);
  beam->AddComponent<game::Laser>();
  beam->SetActive(true);
  GameObject* target = Make("Target", {5, 0}, 0);
  AddBody(target, Body::Dynamic, false, 0.3f);
  target->SetActive(true);
  std::vector<GameObject*> reported;
  auto s = game::Laser::OnLaserHit.Subscribe([&](game::Laser*, GameObject* o) { reported.push_back(o); });
  // One step with the target 5 units away comes first, so that moving it to the beam counts as
  // entering.
  Step(1);
  target->transform().SetPosition({0, 0, 0});
  Step(5);  // enters and stays
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], target);
  // The target has to leave for a moment: without the end of the first contact, the move to 0.2
  // would only continue it and give no second report.
  target->transform().SetPosition({5, 0, 0});
  Step(2);
  target->transform().SetPosition({0.2f, 0, 0});
  Step(2);
  EXPECT_EQ(reported.size(), 2u);
}

// --- the player's guns ---

class PlayerGunsTest : public GunFixture {
protected:
  PlayerGunsTest() {
    container.Bind<game::IUpgradeRetriever>().FromInstance(&upgrades);
    container.Bind<game::PlayerGunControllerSettings>().FromInstance(&settings);
    // With the settings 3 and 0.5 below, weapon level 2 gives a rate of 3 + 2 x 0.5 = 4 shots per
    // second.
    upgrades.levels[static_cast<size_t>(game::UpgradableItemType::Weapon)] = 2;
    GameObject* ship = Make("Ship");
    guns = ship->AddComponent<game::PlayerGunController>();
    ship->SetActive(true);
    left = MakeGun("Left", 1, {-0.5f, 0}, 0, ship);
    right = MakeGun("Right", 1, {0.5f, 0}, 0, ship);
    powerUpParent = Make("PowerUpGuns", {}, 0, ship);
    powerUpParent->SetActive(true);
    // This gun hangs under the power-up parent and is not in `guns->guns`, so it is on or off with
    // the parent and DisableGuns passes it by.
    extra = MakeGun("Extra", 50, {0, 0}, 0, powerUpParent);
    guns->guns = {left, right};
    guns->powerUpGunsParent = powerUpParent;
    // Must come before the first frame, in which the controller starts and takes the guns' rate
    // from the injected upgrade level and settings.
    container.Inject(*guns);
    Step(1);  // starts
  }
  DiContainer container;
  TestUpgrades upgrades;
  game::PlayerGunControllerSettings settings{3, 0.5f};
  game::PlayerGunController* guns = nullptr;
  Gun *left = nullptr, *right = nullptr, *extra = nullptr;
  GameObject* powerUpParent = nullptr;
};

TEST_F(PlayerGunsTest, TheWeaponUpgradeSetsTheRateAndOnlyTheFirstGunsShotsAreReported) {
  EXPECT_FLOAT_EQ(left->FireRate(), 4);
  EXPECT_FLOAT_EQ(right->FireRate(), 4);
  EXPECT_FALSE(powerUpParent->ActiveSelf());
  int volleys = 0, leftShots = 0, rightShots = 0;
  auto a = guns->OnBulletFired.Subscribe([&] { volleys++; });
  auto b = left->OnBulletFired.Subscribe([&] { leftShots++; });
  auto c = right->OnBulletFired.Subscribe([&] { rightShots++; });
  // With equal rates both guns would fire equally often, and the volley count could not show which
  // one is reported. At 20 against 4 shots per second only the left gun's count can match.
  right->SetFireRate(20);
  Step(50);
  EXPECT_GT(rightShots, leftShots);
  EXPECT_EQ(volleys, leftShots);
}

TEST_F(PlayerGunsTest, ThePowerUpRunsFiveSecondsRestartsOnASecondOneAndIgnoresDisabling) {
  int on = 0, off = 0;
  auto a = guns->PowerupActivated.Subscribe([&] { on++; });
  auto b = guns->PowerupDeactivated.Subscribe([&] { off++; });
  constexpr float dt = 1.0f / 32;  // exact in binary, so 160 frames are exactly 5 s
  guns->ActivatePowerUp();
  EXPECT_TRUE(powerUpParent->ActiveSelf());
  Step(96, dt);  // 3 s
  guns->ActivatePowerUp();
  guns->DisableGuns();
  EXPECT_FALSE(left->IsSpawnBullets());
  EXPECT_TRUE(extra->IsSpawnBullets()) << "the power-up guns are not touched";
  // 96 + 159 = 255 frames since the first activation, well past its own 160, so the guns are still
  // on only because the second pick-up restarted the time.
  Step(159, dt);  // 4.97 s after the restart
  EXPECT_TRUE(powerUpParent->ActiveSelf());
  EXPECT_EQ(off, 0);
  Step(1, dt);  // the 5 s have run out in this frame
  EXPECT_FALSE(powerUpParent->ActiveSelf());
  // Each pick-up reports an activation, but the restart does not end the first run, so there is
  // one deactivation for two activations.
  EXPECT_EQ(on, 2);
  EXPECT_EQ(off, 1);
  Step(10);
  EXPECT_EQ(off, 1);
  guns->StopExecuting();
  EXPECT_FALSE(right->IsSpawnBullets());
  guns->EnableGuns();
  EXPECT_TRUE(left->IsSpawnBullets());
}

TEST_F(PlayerGunsTest, TheDisablerHoldsTheGunsSilentForItsDuration) {
  // A child container adds the binding for the guns controller, which the disabler needs, on top
  // of what the fixture's container offers.
  DiContainer scene(&container);
  scene.Bind<game::PlayerGunController>().FromInstance(guns);
  GameObject* d = Make("Disabler");
  auto* disabler = d->AddComponent<game::PlayerGunDisabler>();
  disabler->duration = 1;
  scene.Inject(*disabler);
  d->SetActive(true);
  Step(1);
  EXPECT_FALSE(left->IsSpawnBullets());
  EXPECT_FALSE(right->IsSpawnBullets());
  // A frame lasts 0.02 s, so 1 + 48 frames are 0.98 s, just short of the duration; two more make
  // 1.02 s and the guns are back.
  Step(48);
  EXPECT_FALSE(left->IsSpawnBullets());
  Step(2);
  EXPECT_TRUE(left->IsSpawnBullets());
  EXPECT_TRUE(right->IsSpawnBullets());
}

// --- salvos ---

TEST_F(GunFixture, ASalvoPulsesItsGunsUntilDeactivated) {
  GameObject* s = Make("Salvo");
  auto* salvo = s->AddComponent<game::SalvoController>();
  Gun* a = MakeGun("A", 50, {}, 0, s);
  Gun* b = MakeGun("B", 50, {}, 0, s);
  salvo->guns = {a, b};
  salvo->salvoDuration = 0.2f;
  salvo->salvoPause = 0.1f;
  // The gun list has to be filled before this, because the controller switches its guns off as it
  // wakes.
  s->SetActive(true);
  EXPECT_FALSE(a->gameObject().ActiveSelf()) << "switched off when the controller wakes";
  Step(1);
  salvo->ActivateMechanics();
  EXPECT_TRUE(a->gameObject().ActiveSelf());
  std::vector<bool> spawning;
  for (int i = 0; i < 16; ++i) {
    // Sampled before the step, so the first entry is the state that ActivateMechanics left. A gun
    // counts only together with the other, so a salvo in which just one fires would show as false.
    spawning.push_back(a->IsSpawnBullets() && b->IsSpawnBullets());
    Step(1, 0.05f);
  }
  // 0.2 s on, 0.1 s off, at 0.05 s per frame; each wait ends in the first frame past it.
  EXPECT_EQ(spawning, (std::vector<bool>{true, true, true, true, false, false, true, true, true, true, false, false, true,
                                         true, true, true}));
  salvo->DeactivateMechanics();
  EXPECT_FALSE(a->gameObject().ActiveSelf());
  EXPECT_FALSE(salvo->SalvoRunning());
}

// --- heat glow ---

TEST_F(CombatFixture, TheHeatGlowRisesToItsMaximumAndFallsBackOneStepPerFrame) {
  GameObject* h = Make("Heater");
  auto* heater = h->AddComponent<game::GunHeater>();
  GameObject* glowObject = Make("Glow", {}, 0, h);
  auto* glow = glowObject->AddComponent<SpriteRenderer>();
  // Alpha starts at 0 and the colour parts differ from each other, so the last checks can tell
  // that only the alpha was changed.
  glow->color = Color{0.2f, 0.4f, 0.6f, 0};
  // 0.6 is the maximum alpha and 0.5 the seconds for a change of 1, so a frame of 0.125 s moves
  // the alpha by 0.125 / 0.5 = 0.25. The rise goes 0.25, 0.5, 0.75 and stops there, without being
  // cut back to 0.6.
  heater->heatableGuns.push_back({glow, 0.6f, 0.5f});
  h->SetActive(true);
  glowObject->SetActive(true);
  auto* sides = h->AddComponent<game::GunHeaterController>();
  sides->leftGunHeaters = {heater};

  std::vector<float> alphas;
  auto record = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Step(1, 0.125f);
      alphas.push_back(glow->color.a);
    }
  };
  // Only the left side has heaters, so heating the right side must leave the glow dark.
  sides->HeatUpRightGuns();
  record(1);
  EXPECT_EQ(alphas.back(), 0) << "another side's heaters";
  alphas.clear();
  sides->HeatUpLeftGuns();
  record(4);
  EXPECT_EQ(alphas, (std::vector<float>{0.25f, 0.5f, 0.75f, 0.75f})) << "the last step passes the maximum";
  EXPECT_FALSE(heater->IsChanging());
  alphas.clear();
  sides->CoolDownAllGuns();
  record(4);
  EXPECT_EQ(alphas, (std::vector<float>{0.5f, 0.25f, 0, 0}));
  EXPECT_EQ(glow->color.r, 0.2f);
  EXPECT_EQ(glow->color.b, 0.6f);
}

// --- bullet looks ---

TEST_F(GunFixture, TheBulletTemplateShowsTheLookOfTheWeaponLevel) {
  TestUpgrades upgrades;
  upgrades.levels[static_cast<size_t>(game::UpgradableItemType::Weapon)] = 1;
  DiContainer container;
  container.Bind<game::IUpgradeRetriever>().FromInstance(&upgrades);
  auto* changer = bulletTemplate->AddComponent<game::BulletChanger>();
  for (int i = 0; i < 3; ++i) {
    GameObject* look = Make("Look" + std::to_string(i), {}, 0, bulletTemplate);
    // All three looks start switched on, so the test fails unless the two wrong ones are actively
    // hidden.
    look->SetActive(true);
    changer->bulletGraphics.push_back(look);
  }
  Gun* gun = MakeGun("Gun", 1);
  // The template is a prefab no scene injects: the changer is reached through the gun's injection.
  container.Inject(*gun);
  Step(1);
  EXPECT_FALSE(changer->bulletGraphics[0]->ActiveSelf());
  EXPECT_TRUE(changer->bulletGraphics[1]->ActiveSelf());
  EXPECT_FALSE(changer->bulletGraphics[2]->ActiveSelf());
  // The pool's copies are what the player sees: the look must be chosen on the template before it
  // is copied, or the copies would carry all three pictures.
  Bullet* copy = gun->BulletsPool()->PooledObjects()[0].InstancedObject();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->transform().ChildCount(), 3u);
  EXPECT_TRUE(copy->transform().GetChild(1)->gameObject().ActiveSelf());
  EXPECT_FALSE(copy->transform().GetChild(0)->gameObject().ActiveSelf());
}

// --- the saw ---

TEST_F(GunFixture, ASawFliesFromItsLauncherAndReturnsWhenItLeavesTheViewOrOutlivesItsTime) {
  AddBounds();
  GameObject* l = Make("Launcher", {0, 2});
  l->transform().SetRotation(-90);  // up axis points right
  auto* launcher = l->AddComponent<game::SawLauncher>();
  GameObject* s = Make("Saw", {}, kEnemyLayer, l);
  auto* rb = s->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  auto* circle = s->AddComponent<CircleCollider2D>();
  circle->SetIsTrigger(true);
  // The collider starts disabled, as for a saw that rests in its launcher.
  circle->SetEnabled(false);
  auto* saw = s->AddComponent<game::Saw>();
  saw->rigidbody = rb;
  saw->circleCollider = circle;
  saw->sawLauncher = &l->transform();
  saw->angularVelocity = 90;
  // The first flight leaves the view after at most 18 frames (0.36 s), before this limit, so the
  // two ways of ending a flight are tested apart.
  saw->maxTimeAlive = 0.5f;
  launcher->saw = saw;
  launcher->startVelocity = 10;
  s->SetActive(true);
  l->SetActive(true);
  Step(1);
  EXPECT_FLOAT_EQ(rb->AngularVelocity(), 90);

  saw->TakeDamage();
  EXPECT_EQ(saw->GetHealth(), 5) << "the saw cannot be damaged";

  launcher->LaunchSaw();
  EXPECT_TRUE(saw->Flying());
  // In flight the saw has no parent, so its position is no longer tied to the launcher's; on
  // return it becomes a child again at local position zero with its velocity cleared.
  EXPECT_EQ(s->Parent(), nullptr);
  Step(10);  // 2 units to the right, inside the view
  EXPECT_NEAR(s->transform().Position().x, 2, 0.05f);
  // 18 frames at 10 units per second make 3.6 units, which is past the edge at 2.7.
  Step(8);  // leaves the view at x = 2.7
  EXPECT_FALSE(saw->Flying());
  EXPECT_EQ(s->Parent(), l);
  EXPECT_EQ(s->transform().LocalPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(rb->Velocity(), Vec2(0, 0));

  // At 1 unit per second the saw covers only about half a unit in 0.5 s, so it cannot leave the
  // view and only its time can end the flight. Launching again also shows that a returned saw can
  // be reused.
  launcher->startVelocity = 1;
  launcher->LaunchSaw();
  Step(24);  // 0.48 s: still alive
  EXPECT_TRUE(saw->Flying());
  // 26 frames are 0.52 s, just over the limit of 0.5 s.
  Step(2);
  EXPECT_FALSE(saw->Flying());
  EXPECT_EQ(s->Parent(), l);
}

}  // namespace
}  // namespace combat_test
