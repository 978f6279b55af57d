// One fixed physics step of a busy level: 300 bullets moved by their transforms (triggers without
// rigidbodies), 60 enemies on dynamic bodies bouncing across the field, 100 coins on kinematic
// bodies drifting down (triggers), every contact delivered to a counting component. The same
// bodies and fixtures are also stepped by bare Box2D in the same run (bullets teleported, the
// listener only counting), and the bridge's cost is reported against it:
//   bridge_ns  ns per step through PhysicsWorld (also the benchmark's time)
//   bare_ns    ns per step of bare Box2D
//   ratio      bridge_ns / bare_ns
//   allocs     heap allocations per bridge step (operator new) once warm
//   contacts   callbacks delivered per step
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

using namespace engine;

// Objects per world; Layout draws this many positions and both worlds build one body or object for
// each, 460 in total.
constexpr int kBullets = 300, kEnemies = 60, kCoins = 100;
constexpr float kDt = 0.02f;
constexpr float kHalfWidth = 9, kHalfHeight = 15;
// Units per second, so with kDt a bullet climbs 0.24 and a coin sinks 0.04 per step, both tiny
// against the field's height of 30.
constexpr float kBulletSpeed = 12, kCoinSpeed = -2;

// Shared by every Counter and never reset, so BM_PhysicsStep reads it before and after its loop
// and reports the difference.
long long g_callbacks = 0;

// Sits on every object of BridgeWorld and does next to nothing in its callbacks, so the time
// measured goes into finding and delivering contacts. Stay callbacks count as well, so a lasting
// contact adds to the total each time it is reported.
class Counter : public Component {
public:
  void OnTriggerEnter2D(Collider2D&) override { ++g_callbacks; }
  void OnTriggerStay2D(Collider2D&) override { ++g_callbacks; }
  void OnTriggerExit2D(Collider2D&) override { ++g_callbacks; }
  void OnCollisionEnter2D(Collision2D&) override { ++g_callbacks; }
  void OnCollisionStay2D(Collision2D&) override { ++g_callbacks; }
  void OnCollisionExit2D(Collision2D&) override { ++g_callbacks; }
};

// Start positions and enemy speeds drawn once from one seed and passed to both worlds, so they
// begin with the same load. The order of the draws is part of the result: x before y inside the
// braces, bullets before enemies before coins. An extra draw shifts all that follow it.
struct Layout {
  std::vector<Vec2> bullets, enemies, coins;
  std::vector<float> enemySpeed;
  explicit Layout(uint32_t seed) {
    Random r(seed);
    for (int i = 0; i < kBullets; ++i) bullets.push_back({r.Range(-kHalfWidth, kHalfWidth), r.Range(-kHalfHeight, kHalfHeight)});
    for (int i = 0; i < kEnemies; ++i) {
      enemies.push_back({r.Range(-kHalfWidth, kHalfWidth), r.Range(-kHalfHeight, kHalfHeight)});
      enemySpeed.push_back(r.Range(-2.0f, 2.0f));
    }
    for (int i = 0; i < kCoins; ++i) coins.push_back({r.Range(-kHalfWidth, kHalfWidth), r.Range(-kHalfHeight, kHalfHeight)});
  }
};

float Wrap(float y) { return y > kHalfHeight ? y - 2 * kHalfHeight : (y < -kHalfHeight ? y + 2 * kHalfHeight : y); }

// The engine side: objects, components and the world, as a level scene holds them.
struct BridgeWorld {
  // Declared before world, which is constructed from it; members are destroyed in reverse, so
  // world goes first.
  Runtime rt;
  PhysicsWorld world{rt};
  // Borrowed pointers that Step() walks directly, without searching the scene; nothing here
  // deletes what they point to.
  std::vector<Transform*> bullets;
  std::vector<Rigidbody2D*> enemies, coins;

  explicit BridgeWorld(const Layout& l) {
    Scene* s = rt.Scenes().CreateScene("bench");
    auto make = [&](const char* name, Vec2 p) {
      GameObject* o = s->CreateObject(name);
      // Switched off while it is put together: the callers add and configure the colliders first
      // and activate the object last.
      o->SetActive(false);
      o->transform().SetPosition(p);
      o->AddComponent<Counter>();
      return o;
    };
    for (Vec2 p : l.bullets) {
      GameObject* o = make("Bullet", p);
      auto* c = o->AddComponent<CircleCollider2D>();
      c->SetRadius(0.1f);
      c->SetIsTrigger(true);
      o->SetActive(true);
      bullets.push_back(&o->transform());
    }
    for (size_t i = 0; i < l.enemies.size(); ++i) {
      GameObject* o = make("Enemy", l.enemies[i]);
      auto* rb = o->AddComponent<Rigidbody2D>();
      rb->SetFreezeRotation(true);
      o->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
      o->SetActive(true);
      rb->SetVelocity({l.enemySpeed[i], 0});
      enemies.push_back(rb);
    }
    for (Vec2 p : l.coins) {
      GameObject* o = make("Coin", p);
      auto* rb = o->AddComponent<Rigidbody2D>();
      rb->SetBodyType(RigidbodyType2D::Kinematic);
      auto* c = o->AddComponent<CircleCollider2D>();
      c->SetRadius(0.2f);
      c->SetIsTrigger(true);
      o->SetActive(true);
      rb->SetVelocity({0, kCoinSpeed});
      coins.push_back(rb);
    }
  }

  // What the game's frame does around one step: bullets fly, enemies turn at the edges, coins wrap.
  void Step() {
    for (Transform* t : bullets) {
      Vec3 p = t->Position();
      // Written through the transform, since a bullet has no rigidbody to carry a velocity.
      t->SetPosition({p.x, Wrap(p.y + kBulletSpeed * kDt), 0});
    }
    for (Rigidbody2D* rb : enemies) {
      const Vec2 p = rb->Position(), v = rb->Velocity();
      // The velocity test keeps an enemy from flipping on each step while it is still outside: at
      // x = 9.03 with v.x = 1.5 it turns to -1.5, and on the next step it is left alone to come
      // back in.
      if ((p.x > kHalfWidth && v.x > 0) || (p.x < -kHalfWidth && v.x < 0)) rb->SetVelocity({-v.x, v.y});
    }
    for (Rigidbody2D* rb : coins) {
      const Vec2 p = rb->Position();
      // Adds a whole field height and leaves x and the velocity alone: -15.02 becomes 14.98.
      if (p.y < -kHalfHeight) rb->SetPosition({p.x, p.y + 2 * kHalfHeight});
    }
    world.FixedStep(kDt);
  }
};

// The same bodies and fixtures in Box2D alone.
struct BareWorld : b2ContactListener {
  // No gravity, so only the set velocities and collisions between enemies drive the bodies.
  b2World world{b2Vec2(0, 0)};
  std::vector<b2Body*> bullets, enemies, coins;
  long long events = 0;

  void BeginContact(b2Contact*) override { ++events; }
  void EndContact(b2Contact*) override { ++events; }

  explicit BareWorld(const Layout& l) {
    // Sleeping bodies would drop out of the step and make the baseline cheaper as the run goes on.
    world.SetAllowSleeping(false);
    // Box2D keeps this pointer, so the object has to stay where it was built while the world is
    // stepped.
    world.SetContactListener(this);
    auto body = [&](b2BodyType type, Vec2 p) {
      b2BodyDef d;
      d.type = type;
      d.position = {p.x, p.y};
      return world.CreateBody(&d);
    };
    // Mass 1, centred on the body, with no rotational inertia. The sensor fixtures have density 0
    // and contribute no mass, so bullets and coins get it from here.
    b2MassData unit{1, {0, 0}, 0};
    for (Vec2 p : l.bullets) {
      b2Body* b = body(b2_dynamicBody, p);
      b2CircleShape c;
      c.m_radius = 0.1f;
      b2FixtureDef fd;
      // CreateFixture clones the shape, which is why a local one is enough.
      fd.shape = &c;
      fd.isSensor = true;
      fd.density = 0;
      b->CreateFixture(&fd);
      b->SetMassData(&unit);
      bullets.push_back(b);
    }
    for (size_t i = 0; i < l.enemies.size(); ++i) {
      b2Body* b = body(b2_dynamicBody, l.enemies[i]);
      b->SetFixedRotation(true);
      b2PolygonShape box;
      // SetAsBox takes half extents, so this is the 0.8 by 0.8 box of the engine side.
      box.SetAsBox(0.4f, 0.4f);
      b->CreateFixture(&box, 1.0f);
      b->SetLinearVelocity({l.enemySpeed[i], 0});
      enemies.push_back(b);
    }
    for (Vec2 p : l.coins) {
      b2Body* b = body(b2_dynamicBody, p);
      b2CircleShape c;
      c.m_radius = 0.2f;
      b2FixtureDef fd;
      fd.shape = &c;
      fd.isSensor = true;
      fd.density = 0;
      b->CreateFixture(&fd);
      b->SetMassData(&unit);
      b->SetLinearVelocity({0, kCoinSpeed});
      coins.push_back(b);
    }
  }

  void Step() {
    // The same three movements as BridgeWorld::Step(), written against the bodies; a change to one
    // has to be made in the other or the ratio compares different work.
    for (b2Body* b : bullets) {
      const b2Vec2 p = b->GetPosition();
      b->SetTransform({p.x, Wrap(p.y + kBulletSpeed * kDt)}, 0);
    }
    for (b2Body* b : enemies) {
      const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
      if ((p.x > kHalfWidth && v.x > 0) || (p.x < -kHalfWidth && v.x < 0)) b->SetLinearVelocity({-v.x, v.y});
    }
    for (b2Body* b : coins) {
      const b2Vec2 p = b->GetPosition();
      if (p.y < -kHalfHeight) b->SetTransform({p.x, p.y + 2 * kHalfHeight}, 0);
    }
    // 8 velocity and 3 position iterations for the contact solver; both figures weigh on the
    // baseline's cost.
    world.Step(kDt, 8, 3);
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  const Layout layout(7);
  BridgeWorld bridge(layout);
  BareWorld bare(layout);
  // 500 steps are 10 simulated seconds: a bullet travels 120 units, four times the field's height,
  // so wrapping and contact churn are well under way before counting starts.
  for (int i = 0; i < 500; ++i) {  // warm: pools, contact records and Box2D's allocators
    bridge.Step();
    bare.Step();
  }
  using Clock = std::chrono::steady_clock;
  double bridgeNs = 0, bareNs = 0;
  const long long callbacksBefore = g_callbacks;
  const long long allocsBefore = bench::Allocations();
  long long allocsInBare = 0;
  // Both worlds step in each iteration, so changes in the machine's speed during the run fall on
  // both and largely cancel out in the ratio.
  for (auto _ : state) {
    const auto t0 = Clock::now();
    bridge.Step();
    const auto t1 = Clock::now();
    const long long a0 = bench::Allocations();
    bare.Step();
    // The allocation counter covers the whole program, so the bare step's share is summed here and
    // subtracted from the total below.
    allocsInBare += bench::Allocations() - a0;
    const auto t2 = Clock::now();
    const double b = std::chrono::duration<double, std::nano>(t1 - t0).count();
    bridgeNs += b;
    bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    // Google Benchmark expects seconds: a step of 50,000 ns is passed as 0.00005.
    state.SetIterationTime(b * 1e-9);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bridge_ns"] = bridgeNs / n;
  state.counters["bare_ns"] = bareNs / n;
  state.counters["ratio"] = bareNs > 0 ? bridgeNs / bareNs : 0;
  state.counters["allocs"] = static_cast<double>(bench::Allocations() - allocsBefore - allocsInBare) / n;
  state.counters["contacts"] = static_cast<double>(g_callbacks - callbacksBefore) / n;
  state.counters["bodies"] = bridge.world.BodyCount();
}
// With manual time only the bridge's steps count towards the 2 seconds, so the run takes longer on
// the clock, by the bare steps among others.
BENCHMARK(BM_PhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
