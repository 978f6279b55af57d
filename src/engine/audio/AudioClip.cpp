/*
 * Makes audio clips through Make, which tests the channel count and sample layout before calling
 * the constructor, which checks nothing.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels) {}

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, std::vector<float> samples, int channels) {
  if (channels != 1 && channels != 2) {
    Log::Error("Audio clip '{}': {} channels; only mono (1) and stereo (2) are supported",
               EscapeForLog(name), channels);
    return nullptr;
  }
  // Relies on the test above to rule out division by zero. In stereo 5 samples fail and 6 make 3
  // frames; an empty vector passes.
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Error("Audio clip '{}': {} samples is not a whole number of {}-channel frames",
               EscapeForLog(name), samples.size(), channels);
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels));
}

}  // namespace engine
