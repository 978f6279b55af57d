#pragma once
// Timed routines are C++20 coroutines returning engine::Task (or ValueTask<T> for a result).
//
// Lifecycle: a task is created suspended and runs only once an owner starts it
// (Component::StartRoutine, Task::Forget(scene) or Scheduler::RunAppTask), or when another task
// awaits it. From then on it runs synchronously up to its first real suspension; the scheduler
// resumes it on a later frame. The owner decides its lifetime: cancelling destroys the coroutine
// frame at its suspension point (RAII cleans up). A routine cancelled while it is itself on the call
// stack (it deactivated its own object) is only marked; it is skipped from then on and its frame is
// destroyed once no routine is executing.
//
// Exceptions: an awaited task re-throws into its awaiter; a root task logs the error and ends.
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace engine {

class Scheduler;
class Scene;

namespace detail {

// Coroutine frames come from size-class free lists, so steady-state routines allocate nothing.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* p, std::size_t size);

struct PromiseBase {
  Scheduler* scheduler = nullptr;
  PromiseBase* root = this;       // outermost task of an await chain: carries cancellation
  std::coroutine_handle<> continuation;
  std::exception_ptr exception;
  int waitSlot = -1;              // index of this promise's pending wait in the scheduler, or -1
  bool cancelled = false;         // meaningful on the root only
  bool started = false;

  static void* operator new(std::size_t size) { return AllocateFrame(size); }
  static void operator delete(void* p, std::size_t size) { FreeFrame(p, size); }

  PromiseBase() = default;
  PromiseBase(const PromiseBase&) = delete;
  PromiseBase& operator=(const PromiseBase&) = delete;
  ~PromiseBase();

  bool Cancelled() const { return root->cancelled; }
  std::suspend_always initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { exception = std::current_exception(); }
  void ReportRootFailure() noexcept;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      PromiseBase& p = h.promise();
      // A cancelled chain never resumes: its owner may be gone; the frames die at a safe point.
      if (p.continuation) return p.Cancelled() ? std::noop_coroutine() : p.continuation;
      if (p.exception) p.ReportRootFailure();
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
};

}  // namespace detail

template <class T>
class ValueTask;

// Shared machinery of Task and ValueTask<T>.
template <class P>
class TaskHandle {
  using Promise_ = P;
public:
  using Handle = std::coroutine_handle<P>;
  TaskHandle() = default;
  explicit TaskHandle(Handle h) : h_(h) {}
  TaskHandle(TaskHandle&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  TaskHandle& operator=(TaskHandle&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  TaskHandle(const TaskHandle&) = delete;
  TaskHandle& operator=(const TaskHandle&) = delete;
  ~TaskHandle() { Destroy(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool Started() const { return h_ && h_.promise().started; }
  bool Done() const { return !h_ || h_.done(); }
  bool Faulted() const { return h_ && h_.done() && h_.promise().exception; }
  detail::PromiseBase* Promise() const { return h_ ? &h_.promise() : nullptr; }
  std::coroutine_handle<> Raw() const { return h_; }
  // Hands the frame over (to a scheduler graveyard, for instance); this handle becomes empty.
  std::coroutine_handle<> Release() { return std::exchange(h_, {}); }

  // Awaiting a task starts it (when not yet started) in the awaiter's scheduler and resumes the
  // awaiter when it finishes. A task that finished synchronously never suspends the awaiter.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class Q>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Q> parent) noexcept {
      detail::PromiseBase& cp = child.promise();
      detail::PromiseBase& pp = parent.promise();
      cp.continuation = parent;
      if (!cp.started) {
        cp.started = true;
        cp.scheduler = pp.scheduler;
        cp.root = pp.root;
        return child;
      }
      return std::noop_coroutine();  // already running elsewhere: it resumes us when it ends
    }
    decltype(auto) await_resume() {
      if (!child) return P::Empty();
      detail::PromiseBase& cp = child.promise();
      if (cp.exception) std::rethrow_exception(cp.exception);
      return child.promise().Result();
    }
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{h_}; }

protected:
  void Destroy() {
    if (h_) {
      h_.destroy();
      h_ = {};
    }
  }
  Handle h_;
};

class [[nodiscard]] Task : public TaskHandle<struct TaskPromise> {
public:
  using promise_type = TaskPromise;
  using TaskHandle::TaskHandle;
  Task(Task&&) noexcept = default;
  Task& operator=(Task&&) noexcept = default;
  // A task that has already finished, for functions that complete without waiting.
  static Task Completed();
  // Hands the task to `scene`: it starts now and ends when the scene unloads.
  void Forget(Scene& scene);
};

struct TaskPromise : detail::PromiseBase {
  Task get_return_object() { return Task(std::coroutine_handle<TaskPromise>::from_promise(*this)); }
  void return_void() noexcept {}
  void Result() const noexcept {}
  static void Empty() noexcept {}
};

template <class T>
struct ValueTaskPromise : detail::PromiseBase {
  std::optional<T> value;
  ValueTask<T> get_return_object();
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
  T Result() { return std::move(*value); }
  static T Empty() { return T{}; }
};

template <class T>
class [[nodiscard]] ValueTask : public TaskHandle<ValueTaskPromise<T>> {
public:
  using promise_type = ValueTaskPromise<T>;
  using TaskHandle<ValueTaskPromise<T>>::TaskHandle;
  ValueTask(ValueTask&&) noexcept = default;
  ValueTask& operator=(ValueTask&&) noexcept = default;
  // The result once Done() and not Faulted().
  const T& Value() const { return *this->h_.promise().value; }
};

template <class T>
ValueTask<T> ValueTaskPromise<T>::get_return_object() {
  return ValueTask<T>(std::coroutine_handle<ValueTaskPromise<T>>::from_promise(*this));
}

}  // namespace engine
