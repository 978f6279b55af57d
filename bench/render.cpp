// Drawing cost of the world: 500 rotated 32-pixel sprites at 540×960, the load the issue sets.
//
//   bench_render                 Google Benchmark: the software renderer into an offscreen surface
//                                (the CPU the game pays per frame for sprites), and the same scene
//                                through the null backend (the engine's own share: sorting,
//                                transforms, culling). Both report C++ allocations per frame.
//   bench_render --window S [N]  a real window for S seconds with N sprites (default 500), capped
//                                at 60 fps like ../shared/peerbench/sdlfloor, for measure.sh under
//                                Xvfb; prints frames, fps and the renderer chosen. NF_RENDERER
//                                forces a renderer, NF_SCREENSHOT=FILE.png saves the last frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// GCC 12 mistakes the counter's malloc/free pair for a mismatch once it inlines them here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "AllocationCounter.h"
#pragma GCC diagnostic pop
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(NF_SOURCE_DIR) / "assets";

// The floor's motion: bouncing positions, each sprite turning at its own phase. Camera of
// orthographic size 4.8 (100 pixels per unit); the 64-unit ship at scale 0.5 is 32 pixels.
class SpriteField {
public:
  SpriteField(engine::RenderBackend& backend, int count) {
    engine::Screen::SetSize(540, 960);
    scene_ = runtime_.Scenes().CreateScene("Bench");
    system_ = std::make_unique<engine::RenderSystem>(runtime_, backend, kAssets);
    engine::GameObject* cam = scene_->CreateObject("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->AddComponent<engine::Camera>()->orthographicSize = 4.8f;
    std::srand(1);
    for (int i = 0; i < count; ++i) {
      engine::GameObject* o = scene_->CreateObject("Sprite");
      auto* r = o->AddComponent<engine::SpriteRenderer>();
      r->sprite = "ship";
      o->transform().SetLocalScale({0.5f, 0.5f, 1});
      sprites_.push_back({&o->transform(), static_cast<float>(std::rand() % 508), static_cast<float>(std::rand() % 928),
                          (std::rand() % 200 - 100) / 50.0f, (std::rand() % 200 - 100) / 50.0f});
    }
  }
  ~SpriteField() { system_.reset(); }

  void Move() {
    for (size_t i = 0; i < sprites_.size(); ++i) {
      Item& s = sprites_[i];
      s.x += s.vx;
      s.y += s.vy;
      if (s.x < 0 || s.x > 508) s.vx = -s.vx;
      if (s.y < 0 || s.y > 928) s.vy = -s.vy;
      // pixel (x, y) of the sprite's top-left corner to world units
      s.transform->SetLocalPosition({(s.x + 16 - 270) / 100.0f, (480 - s.y - 16) / 100.0f, 0});
      s.transform->SetLocalRotation(-std::fmod(frames_ * 2.0f + static_cast<float>(i) * 7.0f, 360.0f));
    }
    frames_++;
  }
  engine::Runtime& GetRuntime() { return runtime_; }
  engine::RenderSystem& System() { return *system_; }

private:
  struct Item {
    engine::Transform* transform;
    float x, y, vx, vy;
  };
  engine::Runtime runtime_;
  engine::Scene* scene_ = nullptr;
  std::unique_ptr<engine::RenderSystem> system_;
  std::vector<Item> sprites_;
  long frames_ = 0;
};

void RunFrames(benchmark::State& state, engine::RenderBackend& backend) {
  engine::Log::SetConsoleEnabled(false);
  SpriteField field(backend, static_cast<int>(state.range(0)));
  for (int i = 0; i < 10; ++i) {  // warm the texture cache and the draw list
    field.Move();
    field.GetRuntime().Step();
  }
  long long before = bench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    field.Move();
    field.GetRuntime().Step();
    frames++;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
  state.counters["drawn"] = field.System().LastFrameDrawn();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SoftwareOffscreen(benchmark::State& state) {
  std::string error;
  auto backend = engine::SdlRenderBackend::CreateOffscreen(540, 960, error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  RunFrames(state, *backend);
}
BENCHMARK(BM_SoftwareOffscreen)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_NullBackend(benchmark::State& state) {
  engine::NullRenderBackend backend;
  RunFrames(state, backend);
}
BENCHMARK(BM_NullBackend)->Arg(500)->Unit(benchmark::kMicrosecond);

// The windowed loop: same pacing as sdlfloor (SDL_Delay to the next 1/60 s, no vsync).
int RunWindow(double seconds, int count) {
  engine::WindowOptions options;
  if (const char* r = std::getenv("NF_RENDERER")) options.renderer = r;
  std::string error;
  auto window = engine::Window::Open(options, error);
  if (!window) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  long frames = 0;
  {
    SpriteField field(window->Backend(), count);
    const Uint64 freq = SDL_GetPerformanceFrequency(), t0 = SDL_GetPerformanceCounter();
    const double frame = 1.0 / 60.0;
    double next = frame, last = 0;
    bool quit = false;
    while (!quit) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        window->HandleEvent(e);
      }
      double now = static_cast<double>(SDL_GetPerformanceCounter() - t0) / static_cast<double>(freq);
      if (now >= seconds) break;
      if (!window->ShouldDraw()) {
        SDL_WaitEventTimeout(nullptr, 100);
        continue;
      }
      field.Move();
      field.GetRuntime().Frame(static_cast<float>(now - last), now);
      last = now;
      frames++;
      now = static_cast<double>(SDL_GetPerformanceCounter() - t0) / static_cast<double>(freq);
      if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000.0));
      next += frame;
      if (next < now - frame) next = now + frame;
    }
    if (const char* shot = std::getenv("NF_SCREENSHOT")) {
      if (!field.System().SaveScreenshot(shot, error)) std::fprintf(stderr, "%s\n", error.c_str());
    }
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - t0) / static_cast<double>(freq);
    std::printf("frames=%ld seconds=%.2f fps=%.1f renderer=%s (%s)\n", frames, elapsed, frames / elapsed,
                window->RendererName().c_str(), window->RendererReason().c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--window") == 0)
    return RunWindow(std::atof(argv[2]), argc >= 4 ? std::atoi(argv[3]) : 500);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
