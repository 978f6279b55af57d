// A level under fire: 60 enemies (ForwardMovingEnemy bodies holding their place, each with a gun
// firing slow shots down the screen) over a row of 12 guns firing the ship's bolts up into them,
// about 300 bullets in flight once the pools are warm. Real Gun, Bullet, BulletController and
// Bounds, the physics world with the game's layer settings (player bolts hit enemies, enemy shots
// leave the view) and the null renderer drawing every sprite. Reports nanoseconds per full frame
// (fixed steps, updates, routines, contacts, drawing) and heap allocations per frame when warm.
//
// The argument multiplies the load: N copies of the enemies and turrets, each copy shifted a little,
// so N× the bullets fly over the same screen. A frame at 4× and 16× should cost about 4× and 16× the
// 1× frame; more means some part of the frame grows faster than the number of bodies.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/Bounds.h"
#include "game/combat/Bullet.h"
#include "game/combat/BulletController.h"
#include "game/combat/Gun.h"
#include "game/enemies/ForwardMovingEnemy.h"
#include "tools/AllComponents.h"

namespace {

constexpr int kPlayersObjects = 8, kEnemies = 10, kPlayerBullets = 11, kEnemyBullets = 12, kBounds = 13;

struct StressScene {
  engine::Runtime rt{11};
  engine::PhysicsWorld physics{rt};
  engine::NullRenderBackend backend;
  std::filesystem::path assets = engine::AssetDatabase::DefaultRoot();
  engine::RenderSystem render{rt, backend, assets};
  engine::Scene* scene = rt.Scenes().CreateScene("Stress");
  game::BulletController* bullets = nullptr;

  explicit StressScene(int load = 1) {
    // Pools copy the bullet templates through the registry, as in the game.
    tools::RegisterAllComponents(engine::ComponentRegistry::Default());
    std::string error;
    auto settings = engine::PhysicsSettings::Load((assets / "settings/Physics.json").string(), error);
    if (!settings) engine::Log::Error("stress: {}", error);
    else physics.ApplySettings(*settings);
    rt.AddSystem(&physics);

    engine::GameObject* cam = Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 4.8f;
    engine::GameObject* bounds = Make("Bounds", kBounds);
    bounds->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    bounds->AddComponent<game::Bounds>();
    bullets = Make("BulletController")->AddComponent<game::BulletController>();

    game::Bullet* bolt = BulletTemplate("PlayerBullet", kPlayerBullets, "player/bullet", 10, 1 << kEnemies);
    game::Bullet* shot = BulletTemplate("EnemyBullet", kEnemyBullets, "enemies/enemy_bullet", 3.2f, 1 << kPlayersObjects);

    for (int copy = 0; copy < load; ++copy) AddLoad(copy, bolt, shot);
    Activate();
  }
  ~StressScene() { rt.RemoveSystem(&physics); }

  // One copy of the 60 enemies and 12 turrets; copy k sits k × (0.031, 0.017) units aside.
  void AddLoad(int copy, game::Bullet* bolt, game::Bullet* shot) {
    const float dx = 0.031f * static_cast<float>(copy % 8), dy = 0.017f * static_cast<float>(copy);
    for (int i = 0; i < 60; ++i) {
      engine::GameObject* e = Make("Enemy", kEnemies);
      e->transform().SetPosition(
          {-2.25f + 0.5f * static_cast<float>(i % 10) + dx, 1.5f + 0.55f * static_cast<float>(i / 10) + dy, 0});
      e->transform().SetRotation(180);
      auto* body = e->AddComponent<engine::Rigidbody2D>();
      body->SetGravityScale(0);
      body->SetFreezeRotation(true);
      e->AddComponent<engine::CircleCollider2D>()->SetRadius(0.22f);
      e->AddComponent<engine::SpriteRenderer>()->sprite = "enemies/drone";
      auto* enemy = e->AddComponent<game::ForwardMovingEnemy>();
      enemy->hp = 1 << 30;  // never destroyed: the load stays the same for every frame
      enemy->movingBody = body;
      enemy->speed = 0;
      enemy->collideWith = 1 << kPlayersObjects;
      Gun(e, shot, 1.4f + 0.005f * static_cast<float>(i));
    }
    for (int i = 0; i < 12; ++i) {
      engine::GameObject* g = Make("Turret", kPlayersObjects);
      g->transform().SetPosition({-2.2f + 0.4f * static_cast<float>(i) + dx, -4.2f + 0.5f * dy, 0});
      Gun(g, bolt, 9.5f + 0.1f * static_cast<float>(i));
    }
  }

  engine::GameObject* Make(const std::string& name, int layer = 0) {
    engine::GameObject* o = scene->CreateObject(name);
    o->SetActive(false);
    o->SetLayer(layer);
    made.push_back(o);
    return o;
  }
  // Templates stay inactive; the guns' pools copy them.
  game::Bullet* BulletTemplate(const std::string& name, int layer, const char* sprite, float speed, int mask) {
    engine::GameObject* t = scene->CreateObject(name);
    t->SetActive(false);
    t->SetLayer(layer);
    t->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
    t->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* c = t->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.09f);
    c->SetIsTrigger(true);
    auto* b = t->AddComponent<game::Bullet>();
    b->velocityY = speed;
    b->collideWith = mask;
    return b;
  }
  // Slightly different rates keep the guns out of step, as in a level.
  void Gun(engine::GameObject* owner, game::Bullet* tmpl, float rate) {
    engine::GameObject* g = Make("Gun", owner->Layer());
    g->SetParent(owner, false);
    auto* gun = g->AddComponent<game::Gun>();
    gun->bullet = tmpl;
    gun->fireRate = rate;
    gun->initialObjectPool = 30;
  }
  // Children first, so each root wakes with its whole tree, as a loaded scene does.
  void Activate() {
    for (engine::GameObject* o : made)
      if (o->Parent() != nullptr) o->SetActive(true);
    for (engine::GameObject* o : made)
      if (o->Parent() == nullptr) o->SetActive(true);
  }
  std::vector<engine::GameObject*> made;
};

void BM_StressFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  StressScene s(static_cast<int>(state.range(0)));
  s.rt.StepFrames(900);  // 15 s of fire: every pool and buffer has grown to what it needs
  const long long before = bench::Allocations();
  long long frames = 0;
  double inFlight = 0;
  for (auto _ : state) {
    s.rt.Step(1.0f / 60.0f);
    inFlight += static_cast<double>(s.bullets->ActiveBulletCount());
    frames++;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
  state.counters["bullets"] = inFlight / static_cast<double>(frames);
  state.counters["load"] = static_cast<double>(state.range(0));
  state.SetItemsProcessed(frames);
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_StressFrame)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
