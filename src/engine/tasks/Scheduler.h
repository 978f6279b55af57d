#pragma once
// Resumes suspended routines. Each suspended coroutine registers exactly one wait (next frame,
// game-time deadline, real-time deadline or a predicate); once per frame, in the routine phase,
// every wait that is due is resumed in registration order. Waits registered while resuming are
// only checked from the next frame on. A destroyed coroutine removes its own wait, so nothing is
// ever resumed into freed memory.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {

class Time;

class Scheduler {
public:
  explicit Scheduler(const Time& time);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  const Time& Clock() const { return time_; }

  // Runs `task` in this scheduler up to its first suspension. The caller keeps ownership.
  void Start(detail::PromiseBase* promise, std::coroutine_handle<> h);
  template <class TaskT>
  void Start(TaskT& task) {
    if (task.Valid() && !task.Started()) Start(task.Promise(), task.Raw());
  }

  // Application scope: the scheduler owns the task until it finishes or the scheduler dies.
  void RunAppTask(Task task);

  // Ends an owned task: destroyed now when no routine is executing, else marked cancelled and
  // destroyed at the next safe point.
  void Retire(std::coroutine_handle<> h, detail::PromiseBase* promise);
  template <class TaskT>
  void Retire(TaskT&& task) {
    detail::PromiseBase* p = task.Promise();
    if (p) Retire(task.Release(), p);
  }

  // The routine phase of a frame.
  void Tick();

  enum class WaitKind : uint8_t { Frame, GameTime, RealTime, Until };
  void AddWait(detail::PromiseBase* promise, std::coroutine_handle<> h, WaitKind kind, double value,
               std::function<bool()> pred = {});
  void RemoveWait(int slot);

  size_t PendingWaits() const { return waits_.size() - freeWaits_; }
  size_t AppTaskCount() const { return appTasks_.size(); }
  bool Executing() const { return executing_ > 0; }

  // Resumes a coroutine with the executing depth kept, so cancellation knows it is on the stack.
  void Resume(std::coroutine_handle<> h);

private:
  struct Wait {
    std::coroutine_handle<> h;
    detail::PromiseBase* promise = nullptr;
    WaitKind kind = WaitKind::Frame;
    double value = 0;
    std::function<bool()> pred;
  };
  bool Due(const Wait& w) const;
  void FlushGraveyard();
  void Compact();

  const Time& time_;
  std::vector<Wait> waits_;
  size_t freeWaits_ = 0;
  std::vector<Task> appTasks_;
  std::vector<std::coroutine_handle<>> graveyard_;
  int executing_ = 0;
  bool ticking_ = false;
};

}  // namespace engine
