#pragma once
// The two frame-timing waits every timed sequence of the game uses.
#include "engine/tasks/Awaitables.h"

namespace engine {

struct FrameAsync {
  // Completes on the first frame at which the scaled game clock has reached its start time plus
  // `secondsDelay`; at once when secondsDelay <= 0; never while the time scale is 0.
  static GameDelayAwaiter DelayAsync(float secondsDelay) { return {secondsDelay}; }
  // Completes on the next frame; always yields at least once.
  static NextFrameAwaiter WaitForNextFrame() { return {}; }
};

}  // namespace engine
