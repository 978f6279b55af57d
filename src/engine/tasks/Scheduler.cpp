/*
 * Keeps suspended routines in one list of waits and, once per Tick, resumes those that are due.
 * Starting a routine stamps its promise with this scheduler, each suspension appends an entry
 * through AddWait, and the promise remembers its slot so that destroying the frame can clear it.
 * Frames retired while routines run collect in a graveyard, emptied only when no routine is on the
 * call stack.
 */
#include "engine/tasks/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Scheduler::Scheduler(const Time& time) : time_(time) {}

Scheduler::~Scheduler() {
  // App tasks die while waits_ still exists, because each promise destructor calls RemoveWait.
  // Promises owned elsewhere then lose their slot, so they never call into a dead scheduler.
  appTasks_.clear();
  FlushGraveyard();
  for (Wait& w : waits_) {
    if (w.promise) w.promise->waitSlot = -1;
  }
}

void Scheduler::Resume(std::coroutine_handle<> h) {
  executing_++;
  h.resume();
  executing_--;
  if (executing_ == 0 && !graveyard_.empty() && !ticking_) FlushGraveyard();
}

void Scheduler::Start(detail::PromiseBase* promise, std::coroutine_handle<> h) {
  if (!promise || promise->started) return;
  promise->started = true;
  promise->scheduler = this;
  promise->root = promise;
  Resume(h);
}

void Scheduler::RunAppTask(Task task) {
  std::erase_if(appTasks_, [](const Task& t) { return t.Done(); });
  // Finished tasks are only swept here, so AppTaskCount may include some until the next call.
  Start(task);
  if (!task.Done()) appTasks_.push_back(std::move(task));
}

void Scheduler::Retire(std::coroutine_handle<> h, detail::PromiseBase* promise) {
  if (!h) return;
  promise->root->cancelled = true;
  if (executing_ == 0 && !ticking_) {
    h.destroy();
  } else {
    graveyard_.push_back(h);
  }
}

void Scheduler::FlushGraveyard() {
  while (!graveyard_.empty()) {
    std::coroutine_handle<> h = graveyard_.back();
    graveyard_.pop_back();
    h.destroy();  // may retire further tasks; they land in the graveyard and are handled here
  }
}

void Scheduler::AddWait(detail::PromiseBase* promise, std::coroutine_handle<> h, WaitKind kind,
                        double value, std::function<bool()> pred) {
  if (promise->waitSlot >= 0) RemoveWait(promise->waitSlot);
  promise->waitSlot = static_cast<int>(waits_.size());
  waits_.push_back(Wait{h, promise, kind, value, std::move(pred)});
}

void Scheduler::RemoveWait(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= waits_.size()) return;
  Wait& w = waits_[static_cast<size_t>(slot)];
  if (w.promise) {
    // The slot is emptied, not erased: the indexes held by other promises and by the loop in Tick
    // must stay valid until Compact.
    w.promise->waitSlot = -1;
    w.promise = nullptr;
    w.h = {};
    w.pred = nullptr;
    freeWaits_++;
  }
}

bool Scheduler::Due(const Wait& w) const {
  switch (w.kind) {
    // A wait registered in frame 10 holds 10 and is due from frame 11.
    case WaitKind::Frame: return static_cast<double>(time_.FrameCount()) > w.value;
    case WaitKind::GameTime: return !(time_.GameTime() < static_cast<float>(w.value));
    case WaitKind::RealTime: return !(time_.RealtimePrecise() < w.value);
    case WaitKind::Until: return w.pred && w.pred();
  }
  return false;
}

void Scheduler::Tick() {
  ticking_ = true;
  const size_t n = waits_.size();
  for (size_t i = 0; i < n; ++i) {
    Wait& w = waits_[i];
    if (!w.promise) continue;
    if (w.promise->Cancelled()) continue;
    bool due = false;
    try {
      due = Due(w);
    } catch (const std::exception& e) {
      Log::Error("A routine's wait condition failed: {}", e.what());
      continue;
    }
    if (!due) continue;
    std::coroutine_handle<> h = w.h;
    // Freed before resuming, since the routine may register its next wait at once; h is a copy
    // because that can reallocate waits_ and leave w dangling.
    RemoveWait(static_cast<int>(i));
    Resume(h);  // may append waits (checked next frame) and remove others
  }
  Compact();
  ticking_ = false;
  if (executing_ == 0) FlushGraveyard();
}

void Scheduler::Compact() {
  if (freeWaits_ == 0) return;
  size_t out = 0;
  for (size_t i = 0; i < waits_.size(); ++i) {
    if (!waits_[i].promise) continue;
    if (out != i) waits_[out] = std::move(waits_[i]);
    // With slots A, free, C, C moves to slot 1 and its promise must learn the new index.
    waits_[out].promise->waitSlot = static_cast<int>(out);
    out++;
  }
  waits_.resize(out);
  freeWaits_ = 0;
}

}  // namespace engine
