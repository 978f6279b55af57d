#pragma once
// A headless scene for the boss tests: objects are built inactive, given their components and
// fields, and only then switched on, as the scene loader does. Frames last 1/64 s, so sums of frame
// times are exact and "3 s" is exactly 192 frames.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/bosses/BossComponents.h"

namespace bosses_test {

constexpr float kDt = 1.0f / 64;
constexpr int kPerSecond = 64;

inline int Frames(float seconds) { return static_cast<int>(seconds * kPerSecond + 0.5f); }

struct BossScene : ::testing::Test {
  BossScene() {
    engine::Log::SetConsoleEnabled(false);
    game::RegisterBossComponents(engine::ComponentRegistry::Default());
  }
  ~BossScene() override { engine::Log::SetConsoleEnabled(true); }

  // An inactive object (under `parent` when given) for components to be added to.
  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = scene->CreateObject(name);
    o->SetActive(false);
    if (parent) o->SetParent(parent, false);
    return o;
  }
  template <class T>
  T* MakeWith(const std::string& name, engine::GameObject* parent = nullptr) {
    return Make(name, parent)->AddComponent<T>();
  }
  void Frame(int n = 1) { rt.StepFrames(n, kDt); }
  // An animator on `object` with one short clip per named state, so tests can read which state
  // a component played.
  engine::Animator* Animated(engine::GameObject* object, std::initializer_list<const char*> states) {
    nlohmann::json controller = {{"states", nlohmann::json::array()}};
    for (const char* state : states) {
      std::string error;
      const std::string clip = object->Name() + "." + state;
      anim.Library().AddClip(clip, {{"length", 0.5}, {"tracks", nlohmann::json::array()}}, error);
      controller["states"].push_back({{"name", state}, {"clip", clip}});
    }
    std::string error;
    const engine::AnimatorController* c = anim.Library().AddController(object->Name(), controller, error);
    EXPECT_NE(c, nullptr) << error;
    auto* a = object->AddComponent<engine::Animator>();
    a->SetController(c);
    return a;
  }
  float Now() const { return const_cast<engine::Runtime&>(rt).GetTime().GameTime(); }

  engine::Runtime rt;
  engine::AnimatorSystem anim{rt, std::string(NF_SOURCE_DIR) + "/assets"};
  engine::Scene* scene = rt.Scenes().CreateScene("Level-2");
};

}  // namespace bosses_test
