#pragma once
// The cloud worker thread: runs posted jobs one at a time in the order they were posted, so a
// backend sees the game's calls in order and never two at once. The main thread only posts.
//
// Shutdown: the destructor lets the worker finish the job it is in and the jobs still queued, for
// at most `drainFor`; jobs not started by then are dropped (a backend that stopped answering must
// not hold the game's exit for one timeout per queued call).
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace cloud {

class CloudWorker {
public:
  explicit CloudWorker(std::chrono::milliseconds drainFor);
  ~CloudWorker();
  CloudWorker(const CloudWorker&) = delete;
  CloudWorker& operator=(const CloudWorker&) = delete;

  void Post(std::function<void()> job);

private:
  void Run();

  std::chrono::milliseconds drainFor_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::chrono::steady_clock::time_point dropAfter_;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace cloud
