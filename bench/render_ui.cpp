// Drawing cost of the bench scene the program shows with `nebula-ferry --scene BenchSprites`: 500
// turning 32-pixel sprites and 40 moving text labels, loaded from assets/scenes/BenchSprites.json
// exactly as the program loads it, at 540×960.
//
//   BM_SceneSoftwareOffscreen   world and interface through SDL's software renderer into an offscreen
//                               surface: the CPU a frame costs on a machine without a GPU
//   BM_SceneNullBackend         the same frame through the null backend: the engine's own share
//                               (scripts, sorting, transforms, culling, text layout upkeep)
// Both report C++ allocations per frame (0 is the goal once text textures are cached).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

// GCC 12 mistakes the counter's malloc/free pair for a mismatch once it inlines them here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "AllocationCounter.h"
#pragma GCC diagnostic pop
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiRenderer.h"
#include "tools/AllComponents.h"
#include "tools/demo/BenchSpriteField.h"

namespace {

class BenchScene {
public:
  explicit BenchScene(engine::RenderBackend& backend)
      : assets_(engine::AssetDatabase::DefaultRoot(), &Registry()), loader_(assets_) {
    engine::Screen::SetSize(540, 960);
    system_ = std::make_unique<engine::RenderSystem>(runtime_, backend, assets_.Root());
    ui_ = std::make_unique<engine::UiRenderer>(*system_);
    runtime_.Scenes().SetBuilder(loader_.Builder());
    engine::Scene* scene = runtime_.Scenes().LoadScene("BenchSprites", engine::LoadSceneMode::Single);
    if (scene) field_ = scene->Find("Field")->GetComponent<tools::BenchSpriteField>();
  }
  ~BenchScene() {
    runtime_.Scenes().UnloadAll();
    ui_.reset();
    system_.reset();
  }

  bool Loaded() const { return field_ != nullptr; }
  engine::Runtime& Runtime() { return runtime_; }
  engine::RenderSystem& System() { return *system_; }
  engine::UiRenderer& Ui() { return *ui_; }

private:
  static engine::ComponentRegistry& Registry() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Default();
    tools::RegisterAllComponents(r);
    return r;
  }

  engine::Runtime runtime_;
  engine::AssetDatabase assets_;
  engine::SceneLoader loader_;
  std::unique_ptr<engine::RenderSystem> system_;
  std::unique_ptr<engine::UiRenderer> ui_;
  tools::BenchSpriteField* field_ = nullptr;
};

void RunFrames(benchmark::State& state, engine::RenderBackend& backend) {
  engine::Log::SetConsoleEnabled(false);
  BenchScene scene(backend);
  if (!scene.Loaded()) {
    state.SkipWithError("assets/scenes/BenchSprites.json did not load");
    return;
  }
  scene.Runtime().StepFrames(30);  // sprite and text textures, draw lists
  long long before = bench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    scene.Runtime().Step();
    frames++;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
  state.counters["sprites_drawn"] = scene.System().LastFrameDrawn();
  state.counters["ui_graphics"] = scene.Ui().LastFrameGraphics();
}

void BM_SceneSoftwareOffscreen(benchmark::State& state) {
  std::string error;
  auto backend = engine::SdlRenderBackend::CreateOffscreen(540, 960, error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  RunFrames(state, *backend);
}
BENCHMARK(BM_SceneSoftwareOffscreen)->Unit(benchmark::kMillisecond);

void BM_SceneNullBackend(benchmark::State& state) {
  engine::NullRenderBackend backend;
  RunFrames(state, backend);
}
BENCHMARK(BM_SceneNullBackend)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
