#pragma once
// A sound held fully in memory: interleaved float PCM at the engine's one sample rate (44100 Hz),
// mono or stereo. Clips never change after they are made, so the mixer's callback reads their
// samples without locks while the main thread and the asset caches share them through
// std::shared_ptr<const AudioClip>. Whoever drops the last reference frees the samples; the mixer
// makes sure that is never its audio callback.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
  static constexpr int kSampleRate = 44100;

  // Null (and an error line in the log naming the clip) when channels is not 1 or 2 or when the
  // sample count is not a whole number of frames.
  static std::shared_ptr<AudioClip> Make(std::string name, std::vector<float> samples, int channels);

  const std::string& Name() const { return name_; }
  // Interleaved: frame f, channel c is Samples()[f * Channels() + c].
  const std::vector<float>& Samples() const { return samples_; }
  int Channels() const { return channels_; }
  std::int64_t Frames() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
  // Seconds.
  float Length() const { return static_cast<float>(Frames()) / kSampleRate; }

private:
  AudioClip(std::string name, std::vector<float> samples, int channels);

  std::string name_;
  std::vector<float> samples_;
  int channels_;
};

}  // namespace engine
