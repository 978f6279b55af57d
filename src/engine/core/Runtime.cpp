/*
 * Drives each frame: component callbacks run from three phase lists, systems are called in
 * between, and starts and destroys wait in queues. A component joins a list for each callback its
 * mask names and remembers its slot, so leaving is a direct write of null that RunPhase later
 * skips. Lists grow or shrink only outside a walk, which is why newcomers wait in pending. Destroy
 * requests are held as Refs, and Frame carries them out after rendering.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
void ReportCallbackFailure(Component* c, const char* phase, const char* what) {
  GameObject* go = c->GetGameObject();
  Log::Error("{} of {} on {} failed: {}", phase, c->TypeName().empty() ? "a component" : c->TypeName(),
             go ? go->Path() : std::string("?"), what);
}
}  // namespace

// SceneManager is built before the systems, lists and queues, which are declared after scenes_, so
// its constructor must not use them through the runtime.
Runtime::Runtime(uint32_t seed) : scheduler_(time_), random_(seed), scenes_(std::make_unique<SceneManager>(*this)) {
  for (auto& l : lists_) {
    l.items.reserve(1024);
    l.pending.reserve(256);
  }
  startQueue_.reserve(256);
  startRunning_.reserve(256);
}

Runtime::~Runtime() {
  shuttingDown_ = true;
  scenes_->UnloadAll();
  // Done by hand while the lists and queues still exist: they are declared after scenes_, so
  // default member destruction would end them first, and a component unregistering then would
  // reach dead vectors.
  scenes_.reset();
}

void Runtime::RemoveSystem(RuntimeSystem* system) { std::erase(systems_, system); }

void Runtime::Register(Component* c) {
  for (int p = 0; p < 3; ++p) {
    if (!(c->callbackMask_ & (1u << p))) continue;
    PhaseList& l = lists_[p];
    if (l.iterating) {
      l.pending.push_back(c);
      // -2 marks a component waiting in pending; -1 means not listed, and 0 or more is its slot in
      // items.
      c->listIndex_[p] = -2;
    } else {
      c->listIndex_[p] = static_cast<int>(l.items.size());
      l.items.push_back(c);
    }
  }
}

void Runtime::Unregister(Component* c) {
  for (int p = 0; p < 3; ++p) {
    PhaseList& l = lists_[p];
    int idx = c->listIndex_[p];
    if (idx >= 0) {
      // Nulled, not erased, so the slots stored in other components stay right and a running loop
      // skips nobody.
      l.items[static_cast<size_t>(idx)] = nullptr;
      l.holes++;
    } else if (idx == -2) {
      std::erase(l.pending, c);
    }
    c->listIndex_[p] = -1;
  }
  if (c->startQueued_) {
    std::erase(startQueue_, c);
    // RunStarts may be walking this list by index, so the entry is blanked instead of removed.
    std::replace(startRunning_.begin(), startRunning_.end(), c, static_cast<Component*>(nullptr));
    c->startQueued_ = false;
  }
}

void Runtime::QueueStart(Component* c) {
  c->startQueued_ = true;
  startQueue_.push_back(c);
}

void Runtime::RunStarts() {
  // A Start may queue further components, so batches repeat until none are left. Swapping reuses
  // both buffers.
  while (!startQueue_.empty()) {
    startRunning_.swap(startQueue_);
    startQueue_.clear();
    for (size_t i = 0; i < startRunning_.size(); ++i) {
      Component* c = startRunning_[i];
      if (!c) continue;
      c->startQueued_ = false;
      if (!c->live_ || c->started_) continue;
      // Set before the call, so a Start that throws is logged and not tried again.
      c->started_ = true;
      try {
        c->Start();
      } catch (const std::exception& e) {
        ReportCallbackFailure(c, "Start", e.what());
      }
    }
    startRunning_.clear();
  }
}

void Runtime::RunPhase(int phase) {
  static constexpr const char* kNames[] = {"FixedUpdate", "Update", "LateUpdate"};
  PhaseList& l = lists_[phase];
  l.iterating = true;
  const size_t n = l.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = l.items[i];
    if (!c) continue;
    try {
      switch (phase) {
        case 0: c->FixedUpdate(); break;
        case 1: c->Update(); break;
        default: c->LateUpdate(); break;
      }
    } catch (const std::exception& e) {
      ReportCallbackFailure(c, kNames[phase], e.what());
    }
  }
  l.iterating = false;
  JoinPending(l, phase);
  // Compacting waits for more than 64 holes that also exceed a quarter of the list: 100 holes in
  // 300 slots qualify (400 > 300), but in 500 they do not.
  if (l.holes > 64 && l.holes * 4 > l.items.size()) Compact(l, phase);
}

void Runtime::JoinPending(PhaseList& l, int phase) {
  for (Component* c : l.pending) {
    c->listIndex_[phase] = static_cast<int>(l.items.size());
    l.items.push_back(c);
  }
  l.pending.clear();
}

void Runtime::Compact(PhaseList& l, int phase) {
  size_t out = 0;
  for (size_t i = 0; i < l.items.size(); ++i) {
    Component* c = l.items[i];
    if (!c) continue;
    // Survivors keep their order, and the stored slot must move with the component or Unregister
    // would blank the wrong entry.
    c->listIndex_[phase] = static_cast<int>(out);
    l.items[out++] = c;
  }
  l.items.resize(out);
  l.holes = 0;
}

void Runtime::QueueDestroy(GameObject* object) {
  object->pendingDestroy_ = true;
  destroyObjects_.emplace_back(object);
}

void Runtime::QueueDestroy(Component* component) { destroyComponents_.emplace_back(component); }

void Runtime::FlushDestroys() {
  // OnDestroy callbacks may destroy more; keep going until nothing is left.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    // Indexed, because a callback may append to the vector and invalidate iterators. A Ref whose
    // target has died since it was queued reads as null and is skipped.
    for (size_t i = 0; i < destroyComponents_.size(); ++i) {
      Component* c = destroyComponents_[i].Get();
      if (c && c->GetGameObject()) c->GetGameObject()->RemoveComponentNow(c);
    }
    destroyComponents_.clear();
    for (size_t i = 0; i < destroyObjects_.size(); ++i) {
      if (GameObject* o = destroyObjects_[i].Get()) DestroyImmediate(o);
    }
    destroyObjects_.clear();
  }
}

void Runtime::Frame(float unscaledDt, double realNow) {
  time_.BeginFrame(unscaledDt, realNow);

  // 1. Input and other per-frame sampling.
  for (RuntimeSystem* s : systems_) s->BeginFrame();

  // 2. Fixed steps: physics runs on its own clock so it behaves the same at any frame rate.
  const double fixedDt = time_.FixedDeltaTime();
  fixedAccumulator_ += time_.DeltaTime();
  // With a step of 0.02 and an empty accumulator, a 0.05 s frame runs two steps and carries 0.01
  // over. The 1e-7 tolerance keeps rounding from delaying a step that is due.
  while (fixedAccumulator_ >= fixedDt - 1e-7) {
    fixedAccumulator_ -= fixedDt;
    RunStarts();
    time_.BeginFixedStep();
    RunPhase(0);
    for (RuntimeSystem* s : systems_) s->FixedStep(static_cast<float>(fixedDt));
    time_.EndFixedStep();
  }

  // 3. Start for newcomers, then Update.
  RunStarts();
  RunPhase(1);

  // 4. Services ticked by their containers.
  for (RuntimeSystem* s : systems_) s->AfterUpdate();

  // 5. Routines whose waits fell due.
  scheduler_.Tick();

  // 6. LateUpdate.
  RunStarts();
  RunPhase(2);

  // 7. Drawing.
  for (RuntimeSystem* s : systems_) s->Render();

  // 8. Deferred destroys.
  FlushDestroys();
  for (RuntimeSystem* s : systems_) s->EndFrame();
}

void Runtime::Step(float dt) {
  headlessClock_ += dt;
  Frame(dt, headlessClock_);
}

}  // namespace engine
