// The menu screens at rest, loaded through the program's own headless path: the hangar (with
// coins to spend, some levels bought, every badge and point drawn) and the statistics screen
// (every row filled). Reports the cost of one whole frame and the heap allocations per frame once
// the screen has started and settled; both screens should allocate nothing while idle.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

void Progress(engine::KeyValueStore& store) {
  store.SetInt("coins", 300);
  store.SetInt("Weapon", 1);
  store.SetInt("LifePool", 2);
  store.SetInt("PowerupSpawnRate", 3);
  for (int level = 0; level < 6; ++level) {
    store.SetInt("level-stars-" + std::to_string(level), 1 + level % 3);
    store.SetInt("coins-per-level" + std::to_string(level), 40 * (level + 1));
  }
  store.SetInt("highest-level", 6);
}

void BM_MenuIdleFrame(benchmark::State& state, const char* scene) {
  engine::Log::SetConsoleEnabled(false);
  bench::HeadlessGame game(scene, Progress);
  for (int i = 0; i < 120; ++i) game.Step();  // starts, the badge refresh a frame later, layouts
  const long long before = bench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    game.Step();
    frames++;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
  state.SetItemsProcessed(frames);
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK_CAPTURE(BM_MenuIdleFrame, Hangar, "Hangar")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuIdleFrame, Statistics, "Statistics")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
