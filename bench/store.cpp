// Device store costs: one committed SetInt (the price of saving progress mid-frame) and one GetInt,
// on a real file in a temp folder with the same WAL settings the game uses.
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class BenchFolder {
 public:
  // The name joins the process id with a random number, so benchmark processes running side by
  // side, or a later run that gets the same process id, do not share a store file.
  BenchFolder()
      : path_(fs::temp_directory_path() / ("nf-bench-store-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(std::random_device{}()))) {
    fs::create_directories(path_);
  }
  ~BenchFolder() {
    // The error_code overload keeps a failed removal from throwing out of a destructor, which
    // would end the process. Each benchmark declares its folder before its store, so the store is
    // destroyed first.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would delete the folder in its own destructor while the original still uses it.
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  fs::path File() const { return path_ / "store.db"; }

 private:
  fs::path path_;
};

// A store holding what a finished campaign leaves behind: a few dozen keys.
void Fill(engine::KeyValueStore& store) {
  // Eleven levels with two keys each plus the two volumes below make 24 keys.
  for (int level = 0; level < 11; ++level) {
    store.SetInt("Level-" + std::to_string(level) + ".Stars", 3);
    store.SetInt("Level-" + std::to_string(level) + ".Best", 1000 * level);
  }
  store.SetFloat("MusicVolume", 0.8f);
  store.SetFloat("SfxVolume", 0.6f);
}

void BM_SetInt(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  BenchFolder folder;
  auto store = engine::KeyValueStore::Open(folder.File());
  Fill(*store);
  int value = 0;
  // The value changes on every pass, so no write repeats the number already stored; the first one
  // replaces the 4000 that Fill left there.
  for (auto _ : state) store->SetInt("Level-4.Best", ++value);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("one committed write per item");
}
BENCHMARK(BM_SetInt);

void BM_SetFloat(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  BenchFolder folder;
  auto store = engine::KeyValueStore::Open(folder.File());
  Fill(*store);
  float value = 0;
  for (auto _ : state) store->SetFloat("MusicVolume", value += 0.001f);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetFloat);

void BM_GetInt(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  BenchFolder folder;
  auto store = engine::KeyValueStore::Open(folder.File());
  Fill(*store);
  // DoNotOptimize keeps the compiler from dropping a read whose result is otherwise unused.
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Level-7.Stars", 0));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

void BM_GetIntMissing(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  BenchFolder folder;
  auto store = engine::KeyValueStore::Open(folder.File());
  Fill(*store);
  // Fill stops at level 10, so this key is absent and the lookup has to fall back to the default.
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Level-99.Stars", -1));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntMissing);

}  // namespace

BENCHMARK_MAIN();
