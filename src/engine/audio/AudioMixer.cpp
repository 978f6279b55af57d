/*
 * Turns a fixed table of playing clips into blocks of stereo float samples and measures their
 * spectra. Callers claim a slot and later address it by an id that is looked up afresh, under the
 * mutex, on each call; the mixing pass walks the same table under the same mutex, advances the
 * positions and retires clips that have ended. Clip references are dropped by caller threads once
 * the lock is released. Spectra are computed from a copy or from a clip held by reference, so the
 * transform does not block the mixing.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint32_t kGenerationMask = 0xFFFFFFu;

float SafeVolume(float v) { return std::isfinite(v) ? math::Clamp(v, 0.0f, 16.0f) : 1.0f; }
float SafePitch(float p) { return std::isfinite(p) ? math::Clamp(p, 0.0f, 8.0f) : 1.0f; }

// Linear interpolation of one channel at a fractional frame; `wrap` decides what follows the last
// frame (the first one when looping, else the last one again).
inline float SampleAt(const float* data, int channels, std::int64_t frames, double pos, int channel, bool wrap) {
  auto i0 = static_cast<std::int64_t>(pos);
  if (i0 >= frames) i0 = frames - 1;
  std::int64_t i1 = i0 + 1;
  if (i1 >= frames) i1 = wrap ? 0 : i0;
  // At pos 9.25 of a 10-frame clip, i0 is 9 and frac 0.25: a looping voice blends 75% of frame 9
  // with 25% of frame 0, any other holds frame 9.
  float frac = static_cast<float>(pos - static_cast<double>(i0));
  float a = data[i0 * channels + channel];
  float b = data[i1 * channels + channel];
  return a + (b - a) * frac;
}

}  // namespace

AudioMixer::AudioMixer() = default;

AudioMixer::~AudioMixer() { Close(); }

bool AudioMixer::Open(const char* driverOrNull) {
  Close();
  // Override priority beats the environment variable; the hint only has to last through the
  // subsystem's start, so it is reset just after.
  if (driverOrNull) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driverOrNull, SDL_HINT_OVERRIDE);
  // Must be asked before the init call: a subsystem that already runs only gains a reference and
  // keeps its driver, whatever the hint says.
  bool wasInit = SDL_WasInit(SDL_INIT_AUDIO) != 0;
  int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (driverOrNull) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (rc != 0) {
    Log::Error("Audio: cannot start SDL audio{}{}: {}", driverOrNull ? " with driver " : "",
               driverOrNull ? driverOrNull : "", SDL_GetError());
    return false;
  }
  if (wasInit && driverOrNull) {
    const char* current = SDL_GetCurrentAudioDriver();
    if (!current || std::strcmp(current, driverOrNull) != 0) {
      Log::Warning("Audio: SDL audio already runs driver '{}'; driver '{}' not used", current ? current : "none",
                   driverOrNull);
    }
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &AudioMixer::SdlCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The final 0 allows no changes to the format, so SDL converts for the hardware and the callback
  // can count on float stereo at kSampleRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Error("Audio: cannot open an output device on driver '{}': {}",
               SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "none", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  ownsSubsystem_ = true;
  mode_ = Mode::Device;
  Log::Info("Audio: output open on driver '{}' ({} Hz, {} frames per block)", DriverName(), have.freq,
            have.samples);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioMixer::OpenNull() {
  Close();
  mode_ = Mode::Null;
}

// The device is closed without holding the mutex: SDL waits for a running callback, which may
// itself be waiting for that mutex in Mix().
void AudioMixer::Close() {
  if (mode_ == Mode::Device) {
    SDL_CloseAudioDevice(device_);  // returns once the callback has finished for good
    device_ = 0;
  }
  if (ownsSubsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
  }
  mode_ = Mode::Closed;
  StopAll();
}

std::string AudioMixer::DriverName() const {
  switch (mode_) {
    case Mode::Device: {
      const char* d = SDL_GetCurrentAudioDriver();
      return d ? d : "unknown";
    }
    case Mode::Null: return "null";
    case Mode::Closed:
    default: return "closed";
  }
}

// Splits the id into slot (low 8 bits) and generation (the other 24); a different generation means
// that the slot has since been reused. The caller must hold mutex_ and may use the pointer only
// until unlocking.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  std::uint32_t slot = id & 0xFFu;
  if (id == kNoVoice || slot >= static_cast<std::uint32_t>(kMaxVoices)) return nullptr;
  Voice& v = voices_[slot];
  return v.active && v.generation == (id >> 8) ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const { return const_cast<AudioMixer*>(this)->Find(id); }

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop, float startTime) {
  if (!clip || clip->Frames() == 0) return kNoVoice;
  double start = std::isfinite(startTime) && startTime > 0 ? static_cast<double>(startTime) * kSampleRate : 0.0;
  const auto frames = static_cast<double>(clip->Frames());
  if (start >= frames) {
    if (!loop) return kNoVoice;
    // A looping 1 s clip started at 2.5 s gives frame 110250, which wraps to 22050, half way in.
    start = std::fmod(start, frames);
  }
  std::shared_ptr<const AudioClip> released;
  VoiceId id = kNoVoice;
  {
    std::lock_guard lock(mutex_);
    for (int slot = 0; slot < kMaxVoices; ++slot) {
      Voice& v = voices_[slot];
      if (v.active) continue;
      // A voice that ended by itself still holds its clip; that reference moves out here and is
      // dropped after the lock.
      released = std::move(v.clip);
      v.generation = (v.generation + 1) & kGenerationMask;
      // Generation 0 is skipped on wrap-around, otherwise slot 0 would yield the id kNoVoice.
      if (v.generation == 0) v.generation = 1;
      v.data = clip->Samples().data();
      v.channels = clip->Channels();
      v.frames = clip->Frames();
      v.clip = std::move(clip);
      v.position = start;
      v.volume = SafeVolume(volume);
      v.pitch = SafePitch(pitch);
      v.loop = loop;
      v.paused = false;
      v.active = true;
      // Slot 3 on its first use has generation 1, so its id is 0x103.
      id = (v.generation << 8) | static_cast<std::uint32_t>(slot);
      break;
    }
  }
  if (id == kNoVoice) {
    Log::Warning("Audio: all {} voices busy; '{}' dropped", kMaxVoices, EscapeForLog(clip->Name()));
  }
  return id;
}

void AudioMixer::Stop(VoiceId id) {
  std::shared_ptr<const AudioClip> released;
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) {
    v->active = false;
    released = std::move(v->clip);
  }
  // `released` dies after the lock is gone: it is declared first.
}

void AudioMixer::StopAll() {
  std::array<std::shared_ptr<const AudioClip>, kMaxVoices> released;
  std::lock_guard lock(mutex_);
  for (int i = 0; i < kMaxVoices; ++i) {
    voices_[i].active = false;
    released[i] = std::move(voices_[i].clip);
  }
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->paused = paused;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->volume = SafeVolume(volume);
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->pitch = SafePitch(pitch);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->loop = loop;
}

void AudioMixer::SetTime(VoiceId id, float seconds) {
  std::shared_ptr<const AudioClip> released;
  std::lock_guard lock(mutex_);
  Voice* v = Find(id);
  if (!v) return;
  double pos = std::isfinite(seconds) && seconds > 0 ? static_cast<double>(seconds) * kSampleRate : 0.0;
  const auto frames = static_cast<double>(v->frames);
  // A seek to exactly the end counts as past it, which keeps the position of an active voice below
  // its frame count.
  if (pos >= frames) {
    if (!v->loop) {
      v->active = false;
      released = std::move(v->clip);
      return;
    }
    pos = std::fmod(pos, frames);
  }
  v->position = pos;
}

bool AudioMixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v && !v->paused;
}

bool AudioMixer::IsPaused(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v && v->paused;
}

float AudioMixer::Time(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v ? static_cast<float>(v->position / kSampleRate) : 0.0f;
}

int AudioMixer::ActiveVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = SafeVolume(volume);
}

float AudioMixer::MasterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

// SDL gives the length in bytes; a stereo float frame takes 8, so 8192 bytes are 1024 frames.
void AudioMixer::SdlCallback(void* self, std::uint8_t* stream, int len) {
  static_cast<AudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream),
                                      len / static_cast<int>(sizeof(float) * kChannels));
}

// Adds each active, unpaused voice into a zeroed buffer, then clips the sum and keeps its last
// frames for GetSpectrum(). The zeroing matters even without voices, as the device plays whatever
// the buffer holds.
void AudioMixer::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (!v.active || v.paused) continue;
    const float gain = v.volume * master_;
    const double step = v.pitch;
    const auto end = static_cast<double>(v.frames);
    double pos = v.position;
    for (int f = 0; f < frames; ++f) {
      float l = SampleAt(v.data, v.channels, v.frames, pos, 0, v.loop);
      float r = v.channels == 2 ? SampleAt(v.data, v.channels, v.frames, pos, 1, v.loop) : l;
      out[2 * f] += l * gain;
      out[2 * f + 1] += r * gain;
      pos += step;
      if (pos >= end) {
        if (!v.loop) {
          v.active = false;  // the clip reference is released later by the main thread
          break;
        }
        // One subtraction would not do, since a step of up to 8 frames can pass a very short clip
        // more than once: with 3 frames, pos 2 and pitch 8 give 10, which wraps to 1.
        pos = std::fmod(pos, end);
      }
    }
    v.position = pos;
  }
  for (int i = 0; i < frames * kChannels; ++i) out[i] = math::Clamp(out[i], -1.0f, 1.0f);

  // Of a long block only the last 128 frames matter; a short one shifts the older samples left and
  // fills the end.
  if (frames >= kSpectrumWindow) {
    for (int i = 0; i < kSpectrumWindow; ++i) history_[i] = out[2 * (frames - kSpectrumWindow + i)];
  } else {
    std::move(history_.begin() + frames, history_.end(), history_.begin());
    for (int i = 0; i < frames; ++i) history_[kSpectrumWindow - frames + i] = out[2 * i];
  }
}

void AudioMixer::Spectrum(const float* samples, float out[kSpectrumBins]) {
  constexpr int n = kSpectrumWindow;
  constexpr double kTwoPi = 6.283185307179586;
  std::array<std::complex<double>, n> x;
  double windowSum = 0;
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / (n - 1);
    double w = 0.42 - 0.5 * std::cos(kTwoPi * t) + 0.08 * std::cos(2 * kTwoPi * t);
    windowSum += w;
    x[i] = samples[i] * w;
  }
  // Iterative radix-2 FFT: bit-reversal permutation, then butterflies.
  for (int i = 1, j = 0; i < n; ++i) {
    // Adds 1 to j from the top bit down, so that j is i with its 7 bits reversed: i = 1, 2, 3 give
    // j = 64, 32, 96. Swapping only when i < j keeps a pair from being swapped back.
    int bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (int len = 2; len <= n; len <<= 1) {
    std::complex<double> wl = std::polar(1.0, -kTwoPi / len);
    for (int i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (int k = 0; k < len / 2; ++k) {
        std::complex<double> u = x[i + k], v = x[i + k + len / 2] * w;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
        w *= wl;
      }
    }
  }
  // A real sine of amplitude A splits evenly between bin k and its mirror, each about A x
  // windowSum / 2, hence the factor 2; bin 0 has no mirror.
  for (int k = 0; k < kSpectrumBins; ++k) {
    out[k] = static_cast<float>(std::abs(x[k]) * (k == 0 ? 1.0 : 2.0) / windowSum);
  }
}

void AudioMixer::GetSpectrum(float out[kSpectrumBins]) const {
  std::array<float, kSpectrumWindow> copy;
  {
    std::lock_guard lock(mutex_);
    copy = history_;
  }
  Spectrum(copy.data(), out);
}

void AudioMixer::GetVoiceSpectrum(VoiceId id, float out[kSpectrumBins]) const {
  std::shared_ptr<const AudioClip> clip;
  double pos = 0, pitch = 1;
  float gain = 0;
  bool loop = false;
  {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    if (v && !v->paused) {
      // Shared ownership keeps the samples alive after unlocking, even if the voice is stopped
      // meanwhile.
      clip = v->clip;
      pos = v->position;
      pitch = v->pitch;
      gain = v->volume * master_;
      loop = v->loop;
    }
  }
  if (!clip) {
    std::fill(out, out + kSpectrumBins, 0.0f);
    return;
  }
  const auto frames = static_cast<double>(clip->Frames());
  std::array<float, kSpectrumWindow> window;
  for (int i = 0; i < kSpectrumWindow; ++i) {
    // Walks back from the current position: at position 1000 and pitch 2 the window runs from
    // frame 746 to 1000.
    double p = pos - (kSpectrumWindow - 1 - i) * pitch;
    if (p < 0) {
      if (!loop) {
        window[i] = 0;
        continue;
      }
      // fmod keeps the minus sign, so one clip length is added; an exact multiple then lands on
      // `frames` itself and has to go back to 0.
      p = std::fmod(p, frames) + frames;
      if (p >= frames) p -= frames;
    }
    window[i] = SampleAt(clip->Samples().data(), clip->Channels(), clip->Frames(), p, 0, loop) * gain;
  }
  Spectrum(window.data(), out);
}

}  // namespace engine
