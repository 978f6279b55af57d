/*
 * Gives animation tests a fixture in which clips and controllers are parsed from JSON text and
 * stored in the system's library under a name. Animators find their controller by that name, so it
 * has to be registered before Animated is called.
 */
#pragma once
// A headless runtime with an AnimatorSystem on the repository's assets, and helpers that add clips
// and controllers written inline.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/JsonFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace animtest {

struct AnimScene : ::testing::Test {
  // Members are built in declaration order, and both the system and the scene need the runtime, so
  // it must stay first.
  engine::Runtime rt;
  engine::AnimatorSystem system{rt, std::string(NF_SOURCE_DIR) + "/assets"};
  engine::Scene* scene = rt.Scenes().CreateScene("Anim");

  static nlohmann::json Json(const std::string& text) {
    nlohmann::json doc;
    std::string error;
    EXPECT_TRUE(engine::JsonFile::Parse(text, doc, error)) << error;
    return doc;
  }
  const engine::AnimationClip* Clip(const std::string& name, const std::string& text) {
    std::string error;
    const engine::AnimationClip* c = system.Library().AddClip(name, Json(text), error);
    EXPECT_NE(c, nullptr) << error;
    return c;
  }
  const engine::AnimatorController* Controller(const std::string& name, const std::string& text) {
    std::string error;
    const engine::AnimatorController* c = system.Library().AddController(name, Json(text), error);
    EXPECT_NE(c, nullptr) << error;
    return c;
  }
  // An object with an animator playing `controllerName` (added with Controller first).
  engine::Animator* Animated(const std::string& object, const std::string& controllerName) {
    engine::GameObject* o = scene->CreateObject(object);
    // The object stays inactive until the controller name is set, so the animator does not become
    // active without it.
    o->SetActive(false);
    auto* a = o->AddComponent<engine::Animator>();
    a->controller = controllerName;
    o->SetActive(true);
    return a;
  }
};

}  // namespace animtest
