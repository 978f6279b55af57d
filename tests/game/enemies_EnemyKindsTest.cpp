// The regular enemy kinds: forward flight, the aiming countdown and its lunge, homing on the ship,
// the scene-bound hits with and without a flash, the tied object, and the base hit model that every
// kind keeps.
#include <cmath>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MaterialHolder.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Bullet.h"
#include "game/combat/Player.h"
#include "game/enemies/AimAndFireEnemy.h"
#include "game/enemies/DamagableEnemy.h"
#include "game/enemies/ForwardMovingEnemy.h"
#include "game/enemies/LaseringAttack.h"
#include "game/enemies/ObjectTiedEnemy.h"
#include "game/enemies/PlayerFollowingEnemy.h"
#include "enemies_TestScene.h"

using enemies_test::kStep;

namespace {

// A scene with physics and a container that offers the ship and the hit-flash materials, as the
// game scene does.
struct EnemyKindsTest : enemies_test::EnemyScene {
  EnemyKindsTest() {
    rt.AddSystem(&physics);
    // The ship stays inactive: only its position matters here.
    playerObject->transform().SetPosition({5, 0, 0});
    player = playerObject->AddComponent<game::Player>();
    holder = Make("Materials")->AddComponent<engine::MaterialHolder>();
    container.BindInstance(player);
    container.BindInstance(holder);
    container.Start();
  }
  ~EnemyKindsTest() override {
    container.Dispose();
    rt.RemoveSystem(&physics);
  }

  engine::PhysicsWorld physics{rt};
  engine::DiContainer container;
  engine::GameObject* playerObject = Make("Player");
  game::Player* player = nullptr;
  engine::MaterialHolder* holder = nullptr;
};

}  // namespace

TEST_F(EnemyKindsTest, AForwardMovingEnemyFliesAlongItsFacingOnlyWhileActive) {
  engine::GameObject* o = Make("Rocket");
  o->transform().SetRotation(180);  // facing down
  auto* body = o->AddComponent<engine::Rigidbody2D>();
  auto* enemy = o->AddComponent<game::ForwardMovingEnemy>();
  enemy->movingBody = body;
  enemy->speed = 3;
  enemy->hp = 1;
  o->SetActive(true);
  rt.StepFrames(5, kStep);
  EXPECT_NEAR(body->Velocity().y, -3, 1e-4f);
  EXPECT_NEAR(o->transform().Position().y, -0.3f, 1e-3f);

  enemy->TakeDamage();  // destroyed: the object switches off and the body stops
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_EQ(body->Velocity(), engine::Vec2::Zero());
}

namespace {

struct AimCase {
  float timeAiming;
  int minSteps, maxSteps;  // physics steps spent aiming, the lunge in the last; 0: never aims
};

class AimAndFireCountdownTest : public EnemyKindsTest, public ::testing::WithParamInterface<AimCase> {};

}  // namespace

TEST_P(AimAndFireCountdownTest, AimsForAboutHalfTheSquareOfItsBudgetThenLungesOnce) {
  const AimCase c = GetParam();
  playerObject->transform().SetPosition({50, 0, 0});  // far enough never to be reached while aiming
  engine::GameObject* o = Make("Aimer");
  o->transform().SetRotation(-90);  // facing the ship from the start
  auto* body = o->AddComponent<engine::Rigidbody2D>();
  auto* enemy = o->AddComponent<game::AimAndFireEnemy>();
  enemy->movingBody = body;
  enemy->timeAiming = c.timeAiming;
  enemy->initialVelocity = 2;
  enemy->force = 50;  // one step of it adds 50 N × 0.02 s / 1 kg = 1 unit/s
  container.Inject(*enemy);
  ASSERT_EQ(enemy->player.Get(), player);
  o->SetActive(true);

  int aimingSteps = 0;
  bool lunged = false;
  for (int step = 1; step <= 300; ++step) {
    const bool wasAiming = enemy->timeAiming >= 0;
    rt.Step(kStep);
    if (!wasAiming) continue;
    aimingSteps = step;
    // While aiming it keeps turning to the ship as it closes in along +x.
    EXPECT_GT(o->transform().Up().x, 0.99f) << "step " << step;
    const float speed = body->Velocity().Magnitude();
    if (enemy->timeAiming >= 0) {
      EXPECT_NEAR(speed, 2, 1e-3f) << "step " << step;
    } else {
      EXPECT_NEAR(speed, 3, 1e-3f) << "the lunge is pushed in the step the budget runs out";
      lunged = true;
    }
  }
  if (c.maxSteps == 0) {
    EXPECT_EQ(aimingSteps, 0);
    EXPECT_FALSE(lunged);
    EXPECT_EQ(body->Velocity(), engine::Vec2::Zero());
    EXPECT_FLOAT_EQ(o->transform().Rotation(), -90) << "a launched enemy never turns";
    return;
  }
  EXPECT_TRUE(lunged);
  EXPECT_GE(aimingSteps, c.minSteps);
  EXPECT_LE(aimingSteps, c.maxSteps);
  // Launched for good: the body keeps its lunge speed and nothing more is added.
  EXPECT_NEAR(body->Velocity().Magnitude(), 3, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Budgets, AimAndFireCountdownTest,
                         ::testing::Values(AimCase{3, 220, 232},  // about 4.5 s of 0.02 s steps
                                           AimCase{2, 98, 106},   // about 2 s
                                           AimCase{1, 24, 30},    // about 0.5 s, not 1 s
                                           AimCase{0, 1, 1},      // a single step, pushed in it
                                           AimCase{-1, 0, 0}));   // never aims, never pushed

TEST_F(EnemyKindsTest, APlayerFollowingEnemyTurnsToTheShipAndPushesForward) {
  engine::GameObject* o = Make("Hunter");
  o->transform().SetPosition({2, -4, 0});  // the ship at (5, 0): 3 right, 4 up
  auto* body = o->AddComponent<engine::Rigidbody2D>();
  auto* enemy = o->AddComponent<game::PlayerFollowingEnemy>();
  enemy->enemyBody = body;
  enemy->speed = 5;
  container.Inject(*enemy);
  o->SetActive(true);

  rt.Step(kStep);  // the first step pushes along the starting facing (+y), then it turns
  EXPECT_NEAR(body->Velocity().x, 0, 1e-4f);
  EXPECT_NEAR(body->Velocity().y, 0.1f, 1e-4f);
  EXPECT_NEAR(o->transform().Up().x, 0.6f, 1e-3f);
  EXPECT_NEAR(o->transform().Up().y, 0.8f, 1e-3f);

  rt.Step(kStep);
  EXPECT_NEAR(body->Velocity().x, 0.06f, 1e-3f);
  EXPECT_NEAR(body->Velocity().y, 0.18f, 1e-3f);
}

TEST_F(EnemyKindsTest, ADamagableEnemyFlashesOnASceneBoundHitAndATiedEnemyDoesNot) {
  struct Case {
    const char* kind;
    bool flashes;
  };
  for (const Case& c : {Case{"DamagableEnemy", true}, Case{"ObjectTiedEnemy", false}}) {
    SCOPED_TRACE(c.kind);
    engine::GameObject* o = Make(c.kind);
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    game::EnemySpaceObject* enemy = nullptr;
    if (std::string(c.kind) == "DamagableEnemy") enemy = o->AddComponent<game::DamagableEnemy>();
    else enemy = o->AddComponent<game::ObjectTiedEnemy>();
    enemy->hp = 2;
    enemy->spriteRenderers.push_back(sprite);
    container.Inject(*enemy);
    int damaged = 0;
    engine::Subscription s = enemy->OnDamaged.Subscribe([&] { damaged++; });
    o->SetActive(true);

    if (auto* d = dynamic_cast<game::DamagableEnemy*>(enemy)) d->HitEnemy();
    else static_cast<game::ObjectTiedEnemy*>(enemy)->HitEnemy();
    EXPECT_EQ(enemy->GetHealth(), 1);
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(sprite->material == holder->targetMaterial, c.flashes);
    rt.StepFrames(10, kStep);
    EXPECT_TRUE(sprite->material == holder->defaultMaterial);
  }
}

TEST_F(EnemyKindsTest, ATiedEnemySwitchesItsObjectOffAfterItsDestructionNotices) {
  engine::GameObject* shield = Make("Shield");
  shield->SetActive(true);
  engine::GameObject* o = Make("Part");
  auto* part = o->AddComponent<game::ObjectTiedEnemy>();
  part->hp = 1;
  part->objectToDeactivate = shield;
  std::vector<bool> shieldOnAtNotice;
  engine::Subscription s = part->OnThisDestroyed.Subscribe([&] { shieldOnAtNotice.push_back(shield->ActiveSelf()); });
  o->SetActive(true);

  part->HitEnemy();
  EXPECT_TRUE(part->IsDestroyed());
  EXPECT_EQ(shieldOnAtNotice, std::vector<bool>{true});
  EXPECT_FALSE(shield->ActiveSelf());
  EXPECT_FALSE(o->ActiveSelf());
}

TEST_F(EnemyKindsTest, EveryKindLosesOnePointPerBulletOnItsOwnObjectAndDiesAtZero) {
  for (const char* kind : {"ForwardMovingEnemy", "AimAndFireEnemy", "PlayerFollowingEnemy", "PassiveShip",
                           "DamagableEnemy", "ObjectTiedEnemy"}) {
    SCOPED_TRACE(kind);
    engine::GameObject* o = Make(kind);
    engine::GameObject* other = Make("Bystander");
    auto* enemy = dynamic_cast<game::EnemySpaceObject*>(engine::ComponentRegistry::Default().AddTo(*o, kind));
    ASSERT_NE(enemy, nullptr);
    enemy->hp = 2;
    o->SetActive(true);
    other->SetActive(true);

    game::Bullet::OnBulletCollided.Raise(nullptr, other);
    EXPECT_EQ(enemy->GetHealth(), 2) << "a bullet on another object is not this enemy's";
    game::Bullet::OnBulletCollided.Raise(nullptr, o);
    EXPECT_EQ(enemy->GetHealth(), 1);
    game::Bullet::OnBulletCollided.Raise(nullptr, o);
    EXPECT_TRUE(enemy->IsDestroyed());
    EXPECT_FALSE(o->ActiveSelf());
    rt.Step(kStep);
  }
}

TEST_F(EnemyKindsTest, TheLaseringAttackShakesThenFiresItsBeamForTheAttackTime) {
  constexpr float dt = 0.25f;
  engine::GameObject* beam = Make("Beam");
  engine::GameObject* eye = Make("Eye");
  auto* attack = eye->AddComponent<game::LaseringAttack>();
  attack->shakeDuration = 0.5f;
  attack->attackDuration = 0.75f;
  attack->laser = beam;
  eye->SetActive(true);

  game::IAbleToAttack& attacker = *attack;
  attacker.Attack();
  rt.Step(dt);
  EXPECT_FALSE(beam->ActiveSelf()) << "still shaking";
  rt.Step(dt);
  EXPECT_TRUE(beam->ActiveSelf());
  rt.StepFrames(2, dt);
  EXPECT_TRUE(beam->ActiveSelf());
  rt.Step(dt);
  EXPECT_FALSE(beam->ActiveSelf());

  // Switching the attacker off ends a running attack.
  attacker.Attack();
  rt.StepFrames(2, dt);
  EXPECT_TRUE(beam->ActiveSelf());
  eye->SetActive(false);
  rt.StepFrames(6, dt);
  EXPECT_TRUE(beam->ActiveSelf());
}
