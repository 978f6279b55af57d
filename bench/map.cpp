// The level map through the program's headless path: one whole frame of the map with its ship
// flying the whole route and the map coasting after a flick (heap allocations per frame, which
// should be 0), and the two scene changes around a level with the transition screen's slide-in at
// 0 s: a tap on the Level-3 point until the level has bootstrapped (the load slides out), and
// "Game" back to "Map" until the map stands and the screen slides out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "AllocationCounter.h"
#include "HeadlessGame.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/LevelController.h"
#include "game/core/SceneController.h"
#include "game/map/LevelPointView.h"
#include "game/map/MapScrollController.h"
#include "game/menus/TransitionScreenAnimator.h"
#include "game/menus/TransitionScreenController.h"

namespace {

// The campaign done, so the ship flies the whole route, and a few stars and coins to draw.
void FinishedCampaign(engine::KeyValueStore& store) {
  store.SetInt("highest-level", 11);
  store.SetInt("coins", 1234);
  for (int level = 0; level < 11; ++level) {
    store.SetInt("level-stars-" + std::to_string(level), level % 4);
    store.SetInt("coins-per-level" + std::to_string(level), 30 * level);
  }
}

bool ScreenUp() {
  game::TransitionScreenController* screen = game::TransitionScreenController::Instance();
  return screen != nullptr && screen->uiBlocking.Get() != nullptr && screen->uiBlocking.Get()->ActiveSelf();
}

void NoSlideInDelay() {
  if (game::TransitionScreenController* screen = game::TransitionScreenController::Instance())
    if (game::TransitionScreenAnimator* a = screen->transitionScreenAnimator.Get()) a->slideInDelay = 0;
}

// Steps until `done` (at most `limit` frames); returns the frames stepped.
template <class F>
int StepUntil(bench::HeadlessGame& game, F done, int limit = 600) {
  int frames = 0;
  while (!done() && frames < limit) {
    game.Step();
    frames++;
  }
  return frames;
}

void BM_MapFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  bench::HeadlessGame game("Map", FinishedCampaign);
  for (int i = 0; i < 30; ++i) game.Step();
  // Every part of the map on screen once, so each sprite has its texture (made on first sight).
  auto* scroll = game.Scene().Find("Map")->GetComponent<game::MapScrollController>();
  for (int i = 0; i <= 60; ++i) {
    scroll->ScrollToPercent(static_cast<float>(i) / 60.0f);
    game.Step();
  }
  scroll->ScrollToPercent(0.5f);
  // A flick downwards: the map follows the finger, then coasts on.
  engine::Camera* camera = engine::Camera::Main(&game.Runtime());
  engine::Input& input = game.Input();
  input.PointerDown(0, camera->WorldToScreenPoint(engine::Vec3{0, 2, 0}));
  game.Step();
  for (int f = 1; f <= 4; ++f) {
    input.PointerMove(0, camera->WorldToScreenPoint(engine::Vec3{0, 2 - 0.1f * static_cast<float>(f), 0}));
    game.Step();
  }
  input.PointerUp(0, camera->WorldToScreenPoint(engine::Vec3{0, 1.6f, 0}));
  for (int i = 0; i < 10; ++i) game.Step();
  const long long before = bench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    game.Step();
    frames++;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
  state.counters["still_coasting"] =
      std::fabs(scroll->AverageVelocity()) > game::MapScrollController::kCoastingThreshold;
  state.SetItemsProcessed(frames);
  engine::Log::SetConsoleEnabled(true);
}
// 2 s of frames: the ship is still flying and the map still coasting at the end.
BENCHMARK(BM_MapFrame)->Iterations(120)->Unit(benchmark::kMicrosecond);

void BM_MapToLevel3(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  bench::HeadlessGame game("Map", FinishedCampaign);
  NoSlideInDelay();
  auto& scenes = game.App().Resolve<game::SceneController>();
  engine::SceneManager& manager = game.Runtime().Scenes();
  int frames = 0, gameLoads = 0;
  engine::Subscription loads =
      manager.OnSceneLoaded.Subscribe([&](engine::Scene& s) { gameLoads += s.Name() == "Game"; });
  for (auto _ : state) {
    state.PauseTiming();
    if (!manager.IsLoaded("Map")) {
      scenes.LoadMapSceneAsync();
      StepUntil(game, [&] { return manager.IsLoaded("Map") && !ScreenUp(); });
    }
    engine::GameObject* point = manager.GetScene("Map")->Find("Map/Levels/Level-3");
    engine::PointerEventData tap;
    state.ResumeTiming();
    point->GetComponent<game::LevelPointView>()->OnPointerDown(tap);
    frames +=
        StepUntil(game, [&] { return manager.IsLoaded("Level-3") && scenes.CanTransition() && !ScreenUp(); });
    state.PauseTiming();
    scenes.LoadMapSceneAsync();
    StepUntil(game, [&] { return manager.IsLoaded("Map") && !ScreenUp(); });
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["game_loads"] = static_cast<double>(gameLoads) / static_cast<double>(state.iterations());
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_MapToLevel3)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_GameToMap(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  bench::HeadlessGame game("Map", FinishedCampaign);
  NoSlideInDelay();
  auto& scenes = game.App().Resolve<game::SceneController>();
  auto& levels = game.App().Resolve<game::LevelController>();
  engine::SceneManager& manager = game.Runtime().Scenes();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    levels.StartLevel(3);
    StepUntil(game, [&] { return manager.IsLoaded("Level-3") && scenes.CanTransition() && !ScreenUp(); });
    state.ResumeTiming();
    scenes.LoadMapSceneAsync();
    frames += StepUntil(game, [&] { return manager.IsLoaded("Map") && !ScreenUp(); });
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_GameToMap)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
