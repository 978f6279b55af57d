/*
 * Passes one render's result from the thread that calls Finish to any number of polling handles,
 * through a State they share and whose mutex guards the clip, error and cache flag.
 */
#include "engine/audio/MusicRequest.h"

#include <chrono>

namespace engine {

const std::string& MusicRequest::Name() const {
  static const std::string kEmpty;
  return state_ ? state_->name : kEmpty;
}

bool MusicRequest::Ready() const { return !state_ || state_->ready.load(std::memory_order_acquire); }

std::shared_ptr<const AudioClip> MusicRequest::Clip() const {
  if (!state_) return nullptr;
  std::lock_guard lock(state_->mutex);
  return state_->clip;
}

std::string MusicRequest::Error() const {
  if (!state_) return {};
  std::lock_guard lock(state_->mutex);
  return state_->error;
}

bool MusicRequest::FromCache() const {
  if (!state_) return false;
  std::lock_guard lock(state_->mutex);
  return state_->fromCache;
}

bool MusicRequest::Wait(double timeoutSeconds) const {
  if (!state_) return true;
  std::unique_lock lock(state_->mutex);
  // The predicate covers a result published before the wait began as well as spurious wakeups; a
  // timeout returns false.
  return state_->done.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                               [&] { return state_->ready.load(std::memory_order_acquire); });
}

MusicRequest MusicRequest::Start(std::string name) {
  auto state = std::make_shared<State>();
  state->name = std::move(name);
  return MusicRequest(std::move(state));
}

void MusicRequest::Finish(std::shared_ptr<const AudioClip> clip, std::string error, bool fromCache) const {
  if (!state_) return;
  {
    // Setting ready under the mutex matters: otherwise a waiter could test it, miss the
    // notification and sleep until its timeout. The relaxed load below is enough because the lock
    // already orders competing calls.
    std::lock_guard lock(state_->mutex);
    if (state_->ready.load(std::memory_order_relaxed)) return;
    state_->clip = std::move(clip);
    state_->error = std::move(error);
    state_->fromCache = fromCache;
    state_->ready.store(true, std::memory_order_release);
  }
  state_->done.notify_all();
}

}  // namespace engine
