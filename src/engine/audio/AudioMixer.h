#pragma once
// The engine's mixer: a fixed table of voices summed into float32 stereo at 44100 Hz, fed to an SDL
// audio device from SDL's callback thread, or pulled by hand in null mode (headless runs, tests).
//
// Voices. Play() takes a free slot of the table and returns a VoiceId; the id names that one
// playback only: once the voice stops (Stop, or a non-looping clip reaching its end) the id goes
// stale and every call with it is a harmless no-op (IsPlaying false, Time 0). Ids are never 0, so
// kNoVoice can mean "no voice". When every slot is busy, Play drops the sound with a warning.
// Pitch is a playback-rate factor (2 = an octave up, twice as fast), applied by linear
// interpolation between frames; pitch 0 holds the voice in place. Mono clips play on both sides.
// The sum is hard-clipped to [-1, 1] after the master volume.
//
// Threads. Every method may be called from the main thread while the callback runs. One mutex
// guards the table: the callback holds it for exactly one Mix() block (up to 48 voices x 1024 frames,
// tens of microseconds); the main thread holds it only for a few field writes, never while
// allocating, freeing or logging (a clip reference leaving the table is moved out and released
// after unlocking, so the callback never frees memory). The callback never allocates.
//
// Spectrum. GetSpectrum() reads the last 128 frames the mixer produced (left channel), applies a
// Blackman window, runs a 128-point radix-2 FFT and returns the magnitudes of its first 64 bins
// (bin k is centred on k x 44100 / 128 Hz, about 344.5 Hz per bin). The scale is such that a sine
// of amplitude A centred on a bin reads about A there. GetVoiceSpectrum() does the same on one
// voice's own output (channel 0 of its clip, the 128 frames up to its current position, at its pitch
// and volume), read from the clip on the calling thread.
//
// Lifecycle: construct, then Open() (a device) or OpenNull(); Close() (or the destructor) stops
// the device first, then stops every voice and releases its clip. Play() works in any mode (a
// closed mixer simply never advances its voices).
#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

using VoiceId = std::uint32_t;
constexpr VoiceId kNoVoice = 0;

class AudioMixer {
public:
  static constexpr int kMaxVoices = 48;
  static constexpr int kSampleRate = AudioClip::kSampleRate;
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 1024;
  static constexpr int kSpectrumBins = 64;

  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Opens the default output device of an SDL audio driver and starts the callback. With a
  // driver name ("dummy", "disk", "pulseaudio", ...) that driver is used even when the
  // SDL_AUDIODRIVER environment variable names another; with null SDL picks (and honours the
  // variable). Initialises SDL's audio subsystem when needed and releases it on Close. The disk
  // driver writes the raw float32 stereo stream to the file named by SDL_DISKAUDIOFILE. Returns
  // false, with an error line in the log, when the device cannot be opened; the mixer is then
  // closed, and OpenNull() still works.
  bool Open(const char* driverOrNull = nullptr);
  // No device: Mix() is pulled by hand. Always succeeds.
  void OpenNull();
  void Close();
  bool IsOpen() const { return mode_ != Mode::Closed; }
  bool IsNull() const { return mode_ == Mode::Null; }
  // SDL's name of the driver in use, or "null" / "closed".
  std::string DriverName() const;

  // Starts `clip` at `startTime` seconds. A looping voice starting past the end wraps into the
  // clip; a non-looping one has nothing left to play and returns kNoVoice, as does a null or empty
  // clip or a full table. Volume is clamped to [0, 16], pitch to [0, 8]; non-finite values fall
  // back to 1 (volume, pitch) and 0 (startTime).
  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, float pitch = 1.0f, bool loop = false,
               float startTime = 0.0f);
  void Stop(VoiceId id);
  void StopAll();
  // A paused voice keeps its slot and position but is silent and reports IsPlaying() false.
  void SetPaused(VoiceId id, bool paused);
  void SetVolume(VoiceId id, float volume);
  void SetPitch(VoiceId id, float pitch);
  void SetLoop(VoiceId id, bool loop);
  // Seeks; wraps into the clip when looping, stops the voice past the end otherwise.
  void SetTime(VoiceId id, float seconds);

  bool IsPlaying(VoiceId id) const;
  bool IsPaused(VoiceId id) const;
  // Playback position in seconds (0 for a stale id).
  float Time(VoiceId id) const;
  int ActiveVoices() const;

  void SetMasterVolume(float volume);
  float MasterVolume() const;

  // Mixes the next `frames` frames of every playing voice into `out` (interleaved stereo,
  // 2 x frames floats, overwritten) and advances them. The device callback calls this; in null
  // mode the owner does.
  void Mix(float* out, int frames);

  void GetSpectrum(float out[kSpectrumBins]) const;
  // All zeros for a stale id.
  void GetVoiceSpectrum(VoiceId id, float out[kSpectrumBins]) const;

private:
  enum class Mode { Closed, Null, Device };
  struct Voice {
    std::shared_ptr<const AudioClip> clip;  // written only by callers, under the lock
    const float* data = nullptr;
    int channels = 1;
    std::int64_t frames = 0;
    double position = 0;  // in frames, fractional
    float volume = 1, pitch = 1;
    bool loop = false, active = false, paused = false;
    std::uint32_t generation = 0;
  };
  static constexpr int kSpectrumWindow = 128;

  static void SdlCallback(void* self, std::uint8_t* stream, int len);
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  static void Spectrum(const float* samples, float out[kSpectrumBins]);

  mutable std::mutex mutex_;
  std::array<Voice, kMaxVoices> voices_;
  float master_ = 1.0f;
  std::array<float, kSpectrumWindow> history_{};  // last frames mixed, left channel, oldest first
  Mode mode_ = Mode::Closed;
  std::uint32_t device_ = 0;  // SDL_AudioDeviceID
  bool ownsSubsystem_ = false;
};

}  // namespace engine
