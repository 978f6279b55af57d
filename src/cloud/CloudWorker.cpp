/*
 * Keeps a locked queue that Post fills and a single thread, Run, empties in order until the
 * destructor stops it.
 */
#include "cloud/CloudWorker.h"

#include "engine/core/Log.h"

namespace cloud {

CloudWorker::CloudWorker(std::chrono::milliseconds drainFor)
    : drainFor_(drainFor), thread_([this] { Run(); }) {}

CloudWorker::~CloudWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropAfter_ = std::chrono::steady_clock::now() + drainFor_;
  }
  wake_.notify_all();
  thread_.join();
}

void CloudWorker::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void CloudWorker::Run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Empty here means stopping, as the wait ends only for a job or a stop.
      if (jobs_.empty()) return;
      if (stopping_ && std::chrono::steady_clock::now() >= dropAfter_) {
        engine::Log::Warning("Cloud services: {} call(s) not sent before the game closed", jobs_.size());
        jobs_.clear();
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs outside the lock, so Post never waits for a slow job; a job must not throw, or the
    // program ends.
    job();
  }
}

}  // namespace cloud
