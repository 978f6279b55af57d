#pragma once
// A scene component that plays one clip at a time through the application's AudioMixer: the
// familiar clip / volume / pitch / loop / play-on-awake settings, Play, Stop, Pause, the playback
// position and the spectrum of what it plays.
//
// The mixer is process-wide: the application calls SetMixer() once after opening it and
// SetMixer(nullptr) after the last scene has unloaded, before the mixer goes away. Without a
// mixer every source is silent and reports not playing.
//
// Settings changed while playing apply at once. A position set while nothing plays is where the
// next Play() starts (then it goes back to 0). Changing the clip stops the source. Disabling the
// component or deactivating its object stops it; re-enabling plays again only with playOnAwake.
// A non-looping clip that reaches its end leaves the source stopped, at position 0.
//
// Scene files set "clip" (a sound's name, see AudioClipRef), "volume" (0..16), "pitch" (0..8),
// "loop" and "playOnAwake".
#include "engine/assets/Reflection.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioSource : public Component {
public:
  static void Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_, 0.0f, 16.0f)
        .Field("pitch", &AudioSource::pitch_, 0.0f, 8.0f)
        .Field("loop", &AudioSource::loop_)
        .Field("playOnAwake", &AudioSource::playOnAwake_);
  }

  static void SetMixer(AudioMixer* mixer);
  static AudioMixer* Mixer();

  const std::shared_ptr<const AudioClip>& Clip() const { return clip_.Get(); }
  // The sound's name as the scene wrote it (or the clip's own name); "" without a clip.
  const std::string& ClipName() const { return clip_.Name(); }
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Starts the clip from the pending position (restarting it when already playing). Logs a
  // warning and does nothing while the component is not active and enabled.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  bool IsPaused() const;
  // Playback position in seconds.
  float Time() const;
  void SetTime(float seconds);

  // Magnitudes of 64 bins of this source's own output, channel 0, Blackman window (see
  // AudioMixer::GetVoiceSpectrum); zeros while it is silent.
  void GetSpectrumData(float out[AudioMixer::kSpectrumBins]) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  bool HasVoice() const;

  AudioClipRef clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = false;
  float pendingTime_ = 0.0f;
  VoiceId voice_ = kNoVoice;
};

}  // namespace engine
