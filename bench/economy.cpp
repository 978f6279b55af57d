// The economy under load: the "BenchEconomy" scene (the game scene's ship, passenger rows, coins,
// loose figures and HUD, with no waves) loaded through the program's own path: the application
// container from the game settings, the scene container from its installers, physics with the
// game's layers, animators, the interface and the null renderer drawing every sprite and label.
//
// The bench keeps the load the same frame after frame: 100 coins in flight under the magnet (each
// one collected is replaced by a new one scattered around the ship), 9 passengers seated, 30
// loose figures drifting, the HUD texts counting. Reports nanoseconds per full frame and heap
// allocations per frame once every pool is warm.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/ContainerTicker.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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

namespace {

const std::filesystem::path kAssets = std::filesystem::path(NF_SOURCE_DIR) / "assets";

// The program's headless set-up (as the game binary builds it with --headless), for one scene.
class HeadlessGame {
public:
  explicit HeadlessGame(const std::string& sceneName) {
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
    engine::DiContainer* app = &app_;
    loader_->SetContainerHook([app](engine::Scene& s, std::vector<engine::Component*>& installers, std::string& e) {
      return game::GameBoot::BuildSceneContainer(s, installers, *app, e);
    });
    scenes.SetBuilder(loader_->Builder());
    engine::SetInstantiateDefaults([&scenes] { return scenes.ActiveScene(); },
                                   [](engine::GameObject& copy, engine::Scene* scene) {
                                     engine::DiContainer* c = scene ? scene->Container() : nullptr;
                                     if (!c) return;
                                     std::vector<engine::Component*> all;
                                     copy.GetComponentsInChildren(all, true);
                                     for (engine::Component* comp : all) c->Inject(*comp);
                                   });
    scenes.SetHooks([](engine::Scene& s) { game::GameBoot::StartSceneContainer(s); },
                    [](engine::Scene& s) { game::GameBoot::DisposeSceneContainer(s); });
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

  void Step() { runtime_.Step(1.0f / 60.0f); }
  engine::Scene& Scene() { return *scene_; }
  engine::KeyValueStore& Store() { return *store_; }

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

void BM_EconomyFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  HeadlessGame game("BenchEconomy");
  for (int i = 0; i < 600; ++i) game.Step();  // ten seconds: every pool and buffer has grown to what it needs
  const long long before = bench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    game.Step();
    frames++;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
  state.SetItemsProcessed(frames);
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_EconomyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
