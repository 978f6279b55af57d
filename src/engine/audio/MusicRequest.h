#pragma once
// A handle on one piece of music being rendered by MidiMusic's worker thread. The main thread polls
// Ready() each frame (it never needs to wait) and then takes Clip(); copies of a handle share the
// same result. A default-made handle is ready at once with no clip. Dropping every handle does not
// stop the render; the result is simply thrown away (and still lands in the cache).
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class MusicRequest {
public:
  MusicRequest() = default;

  bool Valid() const { return state_ != nullptr; }
  const std::string& Name() const;
  // True once the render has finished, whether it succeeded or failed.
  bool Ready() const;
  // The music, once ready; null before then and when the render failed.
  std::shared_ptr<const AudioClip> Clip() const;
  // Why the render failed ("" while pending and on success).
  std::string Error() const;
  // True when the clip came from the PCM cache rather than a fresh render.
  bool FromCache() const;
  // Blocks until ready or until the timeout passes; returns Ready(). For tools and tests only:
  // game code polls.
  bool Wait(double timeoutSeconds) const;

private:
  friend class MidiMusic;
  struct State {
    std::string name;
    std::atomic<bool> ready{false};
    mutable std::mutex mutex;
    std::condition_variable done;
    std::shared_ptr<const AudioClip> clip;
    std::string error;
    bool fromCache = false;
  };
  explicit MusicRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
  static MusicRequest Start(std::string name);
  // Publishes the result; the first call wins.
  void Finish(std::shared_ptr<const AudioClip> clip, std::string error, bool fromCache) const;

  std::shared_ptr<State> state_;
};

}  // namespace engine
