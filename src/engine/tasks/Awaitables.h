#pragma once
// The waits a routine can co_await. Each registers one wait with the routine's scheduler.
#include <coroutine>
#include <functional>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Task.h"

namespace engine {

namespace detail {
inline Scheduler& SchedulerOf(PromiseBase& p) {
  if (!p.scheduler) throw std::logic_error("a routine waited before any owner started it; start it with StartRoutine, Forget or RunAppTask");
  return *p.scheduler;
}
}  // namespace detail

// Completes on the next frame; never in the frame it was started.
struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Scheduler& s = detail::SchedulerOf(h.promise());
    s.AddWait(&h.promise(), h, Scheduler::WaitKind::Frame, static_cast<double>(s.Clock().FrameCount()));
  }
  void await_resume() const noexcept {}
};

// Completes on the first frame at which scaled game time has reached start + seconds; at once
// (without suspending) when seconds <= 0; never while the time scale is 0.
struct GameDelayAwaiter {
  float seconds;
  bool await_ready() const noexcept { return !(seconds > 0); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Scheduler& s = detail::SchedulerOf(h.promise());
    float until = s.Clock().GameTime() + seconds;
    s.AddWait(&h.promise(), h, Scheduler::WaitKind::GameTime, static_cast<double>(until));
  }
  void await_resume() const noexcept {}
};

// Wall-clock wait that also runs while the game is paused.
struct RealtimeDelayAwaiter {
  double seconds;
  bool await_ready() const noexcept { return !(seconds > 0); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Scheduler& s = detail::SchedulerOf(h.promise());
    s.AddWait(&h.promise(), h, Scheduler::WaitKind::RealTime, s.Clock().RealtimePrecise() + seconds);
  }
  void await_resume() const noexcept {}
};

// Checks the predicate once now and then once per frame in the routine phase.
struct UntilAwaiter {
  std::function<bool()> pred;
  bool await_ready() const { return pred(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Scheduler& s = detail::SchedulerOf(h.promise());
    s.AddWait(&h.promise(), h, Scheduler::WaitKind::Until, 0.0, std::move(pred));
  }
  void await_resume() const noexcept {}
};

inline NextFrameAwaiter WaitForNextFrame() { return {}; }
inline GameDelayAwaiter WaitSeconds(float seconds) { return {seconds}; }
inline RealtimeDelayAwaiter DelayRealtime(int milliseconds) { return {milliseconds / 1000.0}; }
inline RealtimeDelayAwaiter DelayRealtimeSeconds(double seconds) { return {seconds}; }
inline UntilAwaiter WaitUntil(std::function<bool()> pred) { return {std::move(pred)}; }

}  // namespace engine
