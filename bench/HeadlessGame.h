#pragma once
// The program's headless set-up (as the game binary builds it with --headless) around one scene,
// for benchmarks: the application container from the game settings, the scene container from its
// installers, container ticks, physics with the game's layers, animators, the interface and the
// null renderer drawing every sprite and label. Frames are stepped at 1/60 s.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/ContainerTicker.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiRenderer.h"
#include "game/core/GameBoot.h"
#include "tools/AllComponents.h"

namespace bench {

inline const std::filesystem::path kAssets = std::filesystem::path(NF_SOURCE_DIR) / "assets";

class HeadlessGame {
public:
  // `prepare` may put saved values into the device store before the application container starts.
  explicit HeadlessGame(const std::string& sceneName,
                        const std::function<void(engine::KeyValueStore&)>& prepare = {}) {
    if (prepare) prepare(*store_);
    engine::Application::SetHeadless(true);
    engine::Screen::SetSize(540, 960);
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
    tools::RegisterAllComponents(registry);
    assets_ = std::make_unique<engine::AssetDatabase>(kAssets, &registry);
    loader_ = std::make_unique<engine::SceneLoader>(*assets_);
    std::string error;
    auto settings = engine::PhysicsSettings::Load((kAssets / "settings/Physics.json").string(), error);
    if (!settings) throw std::runtime_error(error);
    physics_.ApplySettings(*settings);
    // Systems in the program's order: container ticks before physics, both before drawing.
    runtime_.AddSystem(&ticker_);
    runtime_.AddSystem(&physics_);
    render_ = std::make_unique<engine::RenderSystem>(runtime_, backend_, kAssets);
    engine::FontLibrary::Shared().SetFontFiles("", "");
    ui_ = std::make_unique<engine::UiRenderer>(*render_);
    animators_ = std::make_unique<engine::AnimatorSystem>(runtime_, kAssets);

    engine::SceneManager& scenes = runtime_.Scenes();
    services_.assets = assets_.get();  // the prompts and the transition screen, as the program has them
    game::GameBoot::WireSceneLoading(*loader_, scenes, app_);
    game::GameBoot::InstallApplicationContainer(app_, services_);
    app_.Start();
    if (!scenes.LoadScene(sceneName, engine::LoadSceneMode::Single))
      throw std::runtime_error("the scene \"" + sceneName + "\" could not be loaded");
    scene_ = scenes.GetScene(sceneName);
  }
  ~HeadlessGame() {
    engine::SetInstantiateDefaults({}, {});
    runtime_.Scenes().UnloadAll();
    app_.Dispose();
    runtime_.RemoveSystem(&ticker_);
    runtime_.RemoveSystem(&physics_);
    animators_.reset();
    ui_.reset();
    render_.reset();
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // One frame: the input's edges of the frame (as the platform layer feeds them), then the runtime.
  void Step() {
    input_.BeginFrame(1.0f / 60.0f);
    runtime_.Step(1.0f / 60.0f);
  }
  engine::Scene& Scene() { return *scene_; }
  engine::KeyValueStore& Store() { return *store_; }
  engine::Runtime& Runtime() { return runtime_; }
  engine::DiContainer& App() { return app_; }
  engine::Input& Input() { return input_; }

private:
  engine::Runtime runtime_{5};
  std::unique_ptr<engine::KeyValueStore> store_ = engine::KeyValueStore::OpenInMemory();
  engine::Input input_;
  game::EngineServices services_{runtime_, *store_, input_, kAssets};
  std::unique_ptr<engine::AssetDatabase> assets_;
  std::unique_ptr<engine::SceneLoader> loader_;
  engine::PhysicsWorld physics_{runtime_};
  engine::DiContainer app_;
  app::ContainerTicker ticker_{runtime_, app_};
  engine::NullRenderBackend backend_;
  std::unique_ptr<engine::RenderSystem> render_;
  std::unique_ptr<engine::UiRenderer> ui_;
  std::unique_ptr<engine::AnimatorSystem> animators_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace bench
