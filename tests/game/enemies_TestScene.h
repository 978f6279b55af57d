#pragma once
// A headless scene for the enemy tests: objects are built inactive, given their components and
// fields, and only then switched on, as the scene loader does (Awake and OnEnable see the fields).
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/EnemyComponents.h"

namespace enemies_test {

// Frame length for tests that count seconds: a power of two keeps sums exact.
constexpr float kFrame = 0.25f;
// Frame length for tests that count physics steps: exactly one fixed step per frame.
constexpr float kStep = 0.02f;

struct EnemyScene : ::testing::Test {
  EnemyScene() {
    engine::Log::SetConsoleEnabled(false);
    game::RegisterEnemyComponents(engine::ComponentRegistry::Default());
  }
  ~EnemyScene() override { engine::Log::SetConsoleEnabled(true); }

  // An inactive object (under `parent` when given) for components to be added to.
  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = scene->CreateObject(name);
    o->SetActive(false);
    if (parent) o->SetParent(parent, false);
    return o;
  }

  engine::Runtime rt;
  engine::Scene* scene = rt.Scenes().CreateScene("Level-0");
};

}  // namespace enemies_test
