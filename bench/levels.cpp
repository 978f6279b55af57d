// Loading a level from its level file, headless: read, expand (LevelExpander) and build the scene's
// objects with the engine's loader, as the game does when "Level-1" loads (without the scene's
// container and activation, which every scene pays alike). The budget is 20 ms per load. One line
// per level file found in assets/levels/:
//   BM_LevelLoad/Level-1       prefab templates already cached (every load after the first)
//   BM_LevelLoadCold/Level-1   a fresh asset database: the prefabs are read and built too
//   BM_LevelExpand/Level-1     the expansion alone (file to scene document)
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/levels/LevelSceneBuilder.h"
#include "tools/AllComponents.h"

namespace {

void Setup() {
  static bool done = [] {
    engine::Log::SetConsoleEnabled(false);
    tools::RegisterAllComponents(engine::ComponentRegistry::Default());
    std::string error;
    engine::PhysicsSettings::Load((engine::AssetDatabase::DefaultRoot() / "settings/Physics.json").string(),
                                  error);
    return true;
  }();
  (void)done;
}

// One load into a throwaway scene (the asset check's path: read, expand, build, resolve references).
void Load(game::LevelSceneBuilder& levels, const std::string& name, benchmark::State& state) {
  std::vector<std::string> errors;
  if (!levels.Check(name, errors)) state.SkipWithError(errors.empty() ? "load failed" : errors[0].c_str());
}

void BM_LevelLoad(benchmark::State& state, const std::string& name) {
  engine::AssetDatabase assets;
  engine::SceneLoader loader(assets);
  game::LevelSceneBuilder levels(loader);
  Load(levels, name, state);  // warm: the prefab templates
  for (auto _ : state) Load(levels, name, state);
}

void BM_LevelLoadCold(benchmark::State& state, const std::string& name) {
  for (auto _ : state) {
    engine::AssetDatabase assets;
    engine::SceneLoader loader(assets);
    game::LevelSceneBuilder levels(loader);
    Load(levels, name, state);
  }
}

void BM_LevelExpand(benchmark::State& state, const std::string& name) {
  engine::AssetDatabase assets;
  engine::SceneLoader loader(assets);
  game::LevelSceneBuilder levels(loader);
  nlohmann::json scene;
  std::vector<std::string> errors;
  levels.Expand(name, nullptr, scene, errors);  // warm: the prefab templates it checks names against
  for (auto _ : state) {
    errors.clear();
    if (!levels.Expand(name, nullptr, scene, errors)) state.SkipWithError("expansion failed");
    benchmark::DoNotOptimize(scene);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Setup();
  engine::AssetDatabase assets;
  engine::SceneLoader loader(assets);
  for (const std::string& name : game::LevelSceneBuilder(loader).LevelNames()) {
    benchmark::RegisterBenchmark(("BM_LevelLoad/" + name).c_str(), BM_LevelLoad, name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LevelLoadCold/" + name).c_str(), BM_LevelLoadCold, name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LevelExpand/" + name).c_str(), BM_LevelExpand, name)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
