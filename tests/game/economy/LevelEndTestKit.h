#pragma once
// Scaffolding of the level-end and HUD tests: a headless runtime with one
// loaded scene, frames of an exactly representable length (so waits of whole
// seconds end on a known frame), objects built inactive and switched on as a
// loaded scene would, and a clock to read what happened when.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"

namespace levelend_test {

using namespace engine;

class LevelEndFixture : public ::testing::Test {
protected:
  static constexpr float kDt = 0.125f;  // s per frame

  LevelEndFixture() {
    Log::SetConsoleEnabled(false);
    scene = rt.Scenes().CreateScene("Game");
  }
  ~LevelEndFixture() override { Log::SetConsoleEnabled(true); }

  void Step(int n = 1, float dt = kDt) {
    for (int i = 0; i < n; ++i) rt.Step(dt);
  }
  // Steps until `done` (checked after each frame) or `maxFrames`; returns
  // whether it held.
  template <class F>
  bool StepUntil(F done, int maxFrames = 400) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  float Now() const { return rt.GetTime().GameTime(); }

  // An inactive object at `pos`; call SetActive(true) once its components are
  // in place.
  GameObject *Make(const std::string &name, Vec3 pos = {}, GameObject *parent = nullptr) {
    GameObject *go = scene->CreateObject(name);
    go->SetActive(false);
    if (parent) go->SetParent(parent, false);
    go->transform().SetPosition(pos);
    return go;
  }

  // Runs `task` as a routine of the scene (it ends when the scene unloads).
  void Run(Task task) { task.Forget(*scene); }

  Runtime rt;
  Scene *scene = nullptr;
};

}  // namespace levelend_test
