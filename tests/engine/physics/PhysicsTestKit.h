#pragma once
// Shared scaffolding of the physics tests: a runtime with a world stepped one fixed step per frame,
// objects built from a short description, and a component that writes every contact callback it
// receives into a journal as "STEP RECEIVER Event OTHER".
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace physics_test {

using namespace engine;

struct Journal {
  const PhysicsWorld* world = nullptr;
  std::vector<std::string> lines;
  void Add(const GameObject& self, const char* event, const GameObject* other) {
    lines.push_back(fmt::format("{} {} {} {}", world->StepCount(), self.Name(), event, other ? other->Name() : "?"));
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
};

class Recorder : public Component {
public:
  Journal* journal = nullptr;
  std::function<void(Recorder&, const char*, Collider2D&)> hook;  // runs after the line is written
  Collision2D lastCollision;

  void OnTriggerEnter2D(Collider2D& o) override { Note("TriggerEnter", o); }
  void OnTriggerStay2D(Collider2D& o) override { Note("TriggerStay", o); }
  void OnTriggerExit2D(Collider2D& o) override { Note("TriggerExit", o); }
  void OnCollisionEnter2D(Collision2D& c) override { NoteCollision("CollisionEnter", c); }
  void OnCollisionStay2D(Collision2D& c) override { NoteCollision("CollisionStay", c); }
  void OnCollisionExit2D(Collision2D& c) override { NoteCollision("CollisionExit", c); }

private:
  void Note(const char* e, Collider2D& o) {
    journal->Add(gameObject(), e, o.GetGameObject());
    if (hook) hook(*this, e, o);
  }
  void NoteCollision(const char* e, Collision2D& c) {
    lastCollision = c;
    journal->Add(gameObject(), e, c.gameObject());
    if (hook) hook(*this, e, *c.collider);
  }
};

// How an object is simulated: with a rigidbody of a kind, or a collider alone (moved by its transform).
enum class Body { Dynamic, Kinematic, StaticRb, None };

inline const char* BodyName(Body b) {
  switch (b) {
    case Body::Dynamic: return "dynamic";
    case Body::Kinematic: return "kinematic";
    case Body::StaticRb: return "static";
    case Body::None: return "none";
  }
  return "?";
}

class PhysicsFixture : public ::testing::Test {
protected:
  static constexpr float kDt = 0.02f;

  PhysicsFixture() {
    Log::SetConsoleEnabled(false);
    rt.AddSystem(&world);
    scene = rt.Scenes().CreateScene("physics");
    journal.world = &world;
  }

  // One frame of one fixed step.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) rt.Step(kDt);
  }

  // An object at `pos` with (optionally) a rigidbody, a circle collider and a recorder. Built
  // inactive and switched on at the end, as a loaded scene would be.
  GameObject* Make(const std::string& name, Vec2 pos, Body body, bool trigger, float radius = 0.5f, int layer = 0) {
    GameObject* go = scene->CreateObject(name);
    go->SetActive(false);
    go->SetLayer(layer);
    go->transform().SetPosition(pos);
    if (body != Body::None) {
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->SetBodyType(body == Body::Dynamic     ? RigidbodyType2D::Dynamic
                      : body == Body::Kinematic ? RigidbodyType2D::Kinematic
                                                : RigidbodyType2D::Static);
    }
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    go->AddComponent<Recorder>()->journal = &journal;
    go->SetActive(true);
    return go;
  }

  Runtime rt;
  PhysicsWorld world{rt};
  Scene* scene = nullptr;
  Journal journal;
};

}  // namespace physics_test
