#pragma once
// Scaffolding of the combat tests: a headless runtime with physics and a null-backend render system
// (for the main camera), one loaded scene, objects built inactive and switched on as a loaded scene
// would be, and an upgrade retriever with chosen levels.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/CombatComponents.h"
#include "game/upgrades/IUpgradeRetriever.h"

namespace combat_test {

using namespace engine;

// Levels chosen per test; 0 for every kind unless set.
class TestUpgrades : public game::IUpgradeRetriever {
public:
  int GetItemValue(game::UpgradableItemType t) const override { return levels[static_cast<size_t>(t)]; }
  std::array<int, 6> levels{};
};

enum class Body { Dynamic, Kinematic, None };

class CombatFixture : public ::testing::Test {
protected:
  static constexpr float kDt = 0.02f;  // one frame = one physics step

  CombatFixture() {
    Log::SetConsoleEnabled(false);
    Screen::SetSize(540, 960);
    ComponentRegistry& r = ComponentRegistry::Default();
    // Pools copy through the registry; the physics types are registered here for the copies.
    r.Register<Rigidbody2D>("Rigidbody2D");
    r.Register<CircleCollider2D, Collider2D>("CircleCollider2D");
    r.Register<BoxCollider2D, Collider2D>("BoxCollider2D");
    r.Register<PolygonCollider2D, Collider2D>("PolygonCollider2D");
    RegisterRenderComponents(r);
    game::RegisterCombatComponents(r);
    rt.AddSystem(&physics);
    scene = rt.Scenes().CreateScene("combat");
    render = std::make_unique<RenderSystem>(rt, backend, "/nonexistent-assets");
    GameObject* cam = scene->CreateObject("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 4.8f;  // 100 px per unit on 540 x 960; (0, 0) at pixel (270, 480)
  }
  ~CombatFixture() override { render.reset(); }

  void Step(int n = 1, float dt = kDt) {
    for (int i = 0; i < n; ++i) rt.Step(dt);
  }

  // An inactive object at `pos`; call SetActive(true) once its components are in place.
  GameObject* Make(const std::string& name, Vec2 pos = {}, int layer = 0, GameObject* parent = nullptr) {
    GameObject* go = scene->CreateObject(name);
    go->SetActive(false);
    if (parent) go->SetParent(parent, false);
    go->SetLayer(layer);
    go->transform().SetPosition(pos);
    return go;
  }

  // Adds a rigidbody (unless Body::None) and a circle collider.
  static CircleCollider2D* AddBody(GameObject* go, Body body, bool trigger, float radius = 0.5f) {
    if (body != Body::None) {
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->SetBodyType(body == Body::Dynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
    }
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return c;
  }

  Runtime rt;
  PhysicsWorld physics{rt};
  NullRenderBackend backend;
  std::unique_ptr<RenderSystem> render;
  Scene* scene = nullptr;
  Camera* camera = nullptr;
};

}  // namespace combat_test
