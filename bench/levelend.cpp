// The level-end screens and the pause menu once they stand still: the "BenchEconomy" scene (the
// game scene with its HUD, win and loss screens and pause panel, no level on top) loaded through
// the program's own path; the win screen is shown by the win controller's OnLevelWon, the loss
// screen by the loss controller's OnLevelLost, the pause menu by PauseMenu::Activate. Each bench
// lets its screen reveal and count for 5 s of frames, then reports heap allocations per frame and
// nanoseconds per full frame (physics, animators, the interface and the null renderer drawing).
// BM_NothingShownFrame is the same scene in flight with no screen shown: what the screens add is
// the difference.
#include <benchmark/benchmark.h>

#include <functional>

#include "AllocationCounter.h"
#include "HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "game/combat/GameUiController.h"
#include "game/economy/LevelLostController.h"
#include "game/economy/LevelWonController.h"
#include "game/ui/PauseMenu.h"

namespace {

using bench::HeadlessGame;

constexpr int kSettleFrames = 300;  // every reveal, count and curtain is over well before 5 s

void RunScreen(benchmark::State& state,
               const std::function<void(engine::DiContainer&, engine::Scene&)>& show) {
  engine::Log::SetConsoleEnabled(false);
  HeadlessGame game("BenchEconomy");
  game.Step();
  show(*game.Scene().Container(), game.Scene());
  for (int i = 0; i < kSettleFrames; ++i) game.Step();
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

void BM_WinScreenFrame(benchmark::State& state) {
  RunScreen(state, [](engine::DiContainer& c, engine::Scene&) {
    c.Resolve<game::LevelWonController>().OnLevelWon.Raise();
  });
}
BENCHMARK(BM_WinScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_LossScreenFrame(benchmark::State& state) {
  RunScreen(state, [](engine::DiContainer& c, engine::Scene&) {
    c.Resolve<game::LevelLostController>().OnLevelLost.Raise();
  });
}
BENCHMARK(BM_LossScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_PauseMenuFrame(benchmark::State& state) {
  RunScreen(state, [](engine::DiContainer& c, engine::Scene&) {
    if (game::PauseMenu* menu = c.Resolve<game::GameUiController>().pauseMenu.Get()) menu->Activate();
  });
}
BENCHMARK(BM_PauseMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_NothingShownFrame(benchmark::State& state) {
  RunScreen(state, [](engine::DiContainer&, engine::Scene&) {});
}
BENCHMARK(BM_NothingShownFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
