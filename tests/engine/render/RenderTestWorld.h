#pragma once
// A runtime with one loaded scene, a render system over a chosen backend and a throwaway assets
// folder with a few test sprites (or the real assets folder).
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace rendertest {

// A 100×100 viewBox, one colour: at 100 px per unit it is 1×1 world units.
inline std::string SquareSvg(const char* fill) {
  return std::string("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'><rect width='100' height='100' fill='") +
         fill + "'/></svg>";
}
// Left half red, right half blue; top half of the blue side green (orientation probes).
inline std::string QuadrantSvg() {
  return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>"
         "<rect x='0' y='0' width='50' height='100' fill='#ff0000'/>"
         "<rect x='50' y='0' width='50' height='50' fill='#00ff00'/>"
         "<rect x='50' y='50' width='50' height='50' fill='#0000ff'/></svg>";
}

class TempAssets {
public:
  TempAssets() {
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("nf-render-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "sprites");
    std::filesystem::create_directories(root_ / "settings");
    Write("settings/SortingLayers.json", R"(["Background", "Default", "Enemies", "UI"])");
    Write("sprites/white.svg", SquareSvg("#ffffff"));
    Write("sprites/red.svg", SquareSvg("#ff0000"));
    Write("sprites/quad.svg", QuadrantSvg());
  }
  ~TempAssets() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void Write(const std::string& rel, const std::string& text) const {
    std::filesystem::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel, std::ios::binary) << text;
  }
  const std::filesystem::path& Root() const { return root_; }

private:
  std::filesystem::path root_;
};

// Camera at the origin with orthographic size 4.8 on a 540×960 screen: 100 pixels per world unit,
// world (0, 0) at pixel (270, 480).
struct World {
  explicit World(engine::RenderBackend& backend, const std::filesystem::path& assets) {
    engine::Screen::SetSize(540, 960);
    scene = runtime.Scenes().CreateScene("RenderTest");
    system = std::make_unique<engine::RenderSystem>(runtime, backend, assets);
    cameraObject = scene->CreateObject("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 4.8f;
  }
  ~World() { system.reset(); }  // the system goes before its runtime

  template <class T>
  T* Add(const std::string& name, engine::Vec3 position = {}) {
    engine::GameObject* o = scene->CreateObject(name);
    o->transform().SetLocalPosition(position);
    return o->AddComponent<T>();
  }

  engine::Runtime runtime;
  engine::Scene* scene = nullptr;
  std::unique_ptr<engine::RenderSystem> system;
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace rendertest
