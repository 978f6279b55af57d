// The frame loop under load: 2,000 objects carrying small components, 500 routines waiting on
// game-time delays. Reports nanoseconds per frame and heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/FrameAsync.h"

namespace {

class Spinner : public engine::Component {
public:
  float speed = 90;  // degrees per second
  // Turns by a fixed 1.44 degrees per update (90 * 0.016), whatever the frame's real length, so
  // each update does the same work.
  void Update() override { transform().Rotate(speed * 0.016f); }
};

class Drifter : public engine::Component {
public:
  engine::Vec2 velocity{0.1f, -0.2f};
  void FixedUpdate() override {
    engine::Vec3 p = transform().LocalPosition();
    // One fixed step moves the object by (0.002, -0.004) at the default velocity; z is carried
    // over so the depth stays put.
    transform().SetLocalPosition({p.x + velocity.x * 0.02f, p.y + velocity.y * 0.02f, p.z});
  }
};

class Blinker : public engine::Component {
public:
  int ticks = 0;
  void Start() override { StartRoutine(Blink(this)); }
  // Static, so the coroutine holds the component only through `self`, which must stay alive while
  // the routine can still resume.
  static engine::Task Blink(Blinker* self) {
    // Never returns: at 1/60 s a frame each wait spans about 15 frames, then the next begins.
    for (;;) {
      co_await engine::FrameAsync::DelayAsync(0.25f);
      self->ticks++;
    }
  }
};

void BM_FrameLoop(benchmark::State& state) {
  engine::Runtime rt(7);
  engine::Scene* scene = rt.Scenes().CreateScene("Bench");
  for (int i = 0; i < 2000; ++i) {
    engine::GameObject* o = scene->CreateObject("Object");
    o->transform().SetLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
    o->AddComponent<Spinner>();
    if (i % 2 == 0) o->AddComponent<Drifter>();
    // Multiples of 4 are even too, so each Blinker's object also carries a Spinner and a Drifter.
    if (i % 4 == 0) o->AddComponent<Blinker>();  // 500 routines
  }
  rt.StepFrames(120);  // warm: starts run, lists settle, frames are pooled
  // Read after the warm-up, so building the scene and first starts stay out of the average.
  long long before = bench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    rt.Step(1.0f / 60.0f);
    frames++;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
  state.counters["waits"] = static_cast<double>(rt.GetScheduler().PendingWaits());
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
