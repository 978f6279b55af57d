#pragma once
// A headless runtime with one scene, an overlay canvas on a 1080×1920 screen (one canvas unit per
// pixel), an Input fed through a system that runs before the event system, and helpers that build
// interface objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// Advances Input at the start of each frame, as the platform layer does.
class InputFeed : public engine::RuntimeSystem {
public:
  explicit InputFeed(engine::Input& input) : input_(input) {}
  void BeginFrame() override { input_.BeginFrame(1.0f / 60.0f); }

private:
  engine::Input& input_;
};

struct UiScene : ::testing::Test {
  engine::Runtime rt;
  engine::Input input;
  InputFeed feed{input};
  engine::Scene* scene = nullptr;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;

  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    rt.AddSystem(&feed);
    scene = rt.Scenes().CreateScene("UI");
    canvasObject = NewRectObject("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    rt.RemoveSystem(&feed);
    engine::Screen::SetSize(540, 960);
  }

  // A root object with a RectTransform. The transform is swapped while the object is detached:
  // swapping the transform of an object that is already active is not supported by the core.
  engine::GameObject* NewRectObject(const std::string& name) {
    auto o = std::make_unique<engine::GameObject>(name);
    o->AddComponent<engine::RectTransform>();
    return scene->AddRoot(std::move(o));
  }

  // A rect object under `parent` (the canvas when null), placed by its anchors.
  engine::GameObject* Rect(const std::string& name, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                           engine::Vec2 position, engine::Vec2 size, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = NewRectObject(name);
    auto* rt = static_cast<engine::RectTransform*>(o->GetTransform());
    o->SetParent(parent ? parent : canvasObject, false);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return o;
  }
  // A centred box of `size` at `position` from the parent's centre.
  engine::GameObject* Box(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                          engine::GameObject* parent = nullptr) {
    return Rect(name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size, parent);
  }

  // Screen pixels (top-left origin) of a canvas point given from the canvas centre, y up.
  static engine::Vec2 ScreenOf(engine::Vec2 fromCentre) { return {540 + fromCentre.x, 960 - fromCentre.y}; }

  void Tap(engine::Vec2 screen) {
    input.PointerDown(0, screen);
    rt.Step();
    input.PointerUp(0, screen);
    rt.Step();
  }
};

}  // namespace uitest
