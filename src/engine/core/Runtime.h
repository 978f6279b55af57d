#pragma once
// The running world: clock, routines, scenes, the random source and the per-phase component lists.
// Frame() runs one frame in this order (each phase's reason beside it):
//   1. systems' BeginFrame     input is read first so every phase of the frame sees the same state
//   2. fixed steps             as many as the accumulated scaled time asks: FixedUpdate of all, then
//                              the systems' FixedStep (physics step and its contact callbacks)
//   3. Start, then Update      components that became active since the last frame start first
//   4. systems' AfterUpdate    container tick hooks and other per-frame services
//   5. routines                waits that fell due this frame resume, in registration order
//   6. LateUpdate              followers and cameras see the frame's final positions
//   7. systems' Render
//   8. deferred destroys       nothing dies mid-phase, so no callback sees a half-destroyed object
// Components that become active during a phase join the lists after that phase.
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/tasks/Scheduler.h"

namespace engine {

class Component;
class GameObject;
class SceneManager;

class RuntimeSystem {
public:
  virtual ~RuntimeSystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void AfterUpdate() {}
  virtual void Render() {}
  virtual void EndFrame() {}
};

class Runtime {
public:
  explicit Runtime(uint32_t seed = 1);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Scheduler& GetScheduler() { return scheduler_; }
  SceneManager& Scenes() { return *scenes_; }
  Random& GetRandom() { return random_; }

  // One frame. `unscaledDt`: the frame's duration; `realNow`: wall clock since start-up.
  void Frame(float unscaledDt, double realNow);
  // Headless convenience: a frame of `dt` with the real-time clock advanced by the same amount.
  void Step(float dt = 1.0f / 60.0f);
  void StepFrames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) Step(dt);
  }

  void AddSystem(RuntimeSystem* system) { systems_.push_back(system); }
  void RemoveSystem(RuntimeSystem* system);

  // Deferred destruction, flushed at the end of the frame.
  void QueueDestroy(GameObject* object);
  void QueueDestroy(Component* component);
  void FlushDestroys();

  size_t ActiveComponentCount(int phase) const { return lists_[phase].items.size() - lists_[phase].holes; }
  bool Shutdown() const { return shuttingDown_; }

private:
  friend class Component;
  struct PhaseList {
    std::vector<Component*> items;
    std::vector<Component*> pending;  // joined after the running phase
    size_t holes = 0;
    bool iterating = false;
  };
  void Register(Component* c);
  void Unregister(Component* c);
  void QueueStart(Component* c);
  void RunStarts();
  void RunPhase(int phase);
  void JoinPending(PhaseList& l, int phase);
  void Compact(PhaseList& l, int phase);

  Time time_;
  Scheduler scheduler_;
  Random random_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<RuntimeSystem*> systems_;
  PhaseList lists_[3];
  std::vector<Component*> startQueue_;
  std::vector<Component*> startRunning_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  double fixedAccumulator_ = 0;
  double headlessClock_ = 0;
  bool shuttingDown_ = false;
};

}  // namespace engine
