/*
 * Keeps the settings of one sound source and passes them on to whichever mixer is currently
 * installed. Starting playback yields a voice id for later calls; it goes stale when the clip
 * ends, so the mixer is asked whether it still lives. Without a live voice, a new position is held
 * back for the next start.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
std::atomic<AudioMixer*> g_mixer{nullptr};
}  // namespace

void AudioSource::SetMixer(AudioMixer* mixer) { g_mixer.store(mixer); }
AudioMixer* AudioSource::Mixer() { return g_mixer.load(); }

// True while the mixer still knows the voice, paused or not; a clip that ran out leaves voice_ set
// but stale.
bool AudioSource::HasVoice() const {
  AudioMixer* m = Mixer();
  return m && voice_ != kNoVoice && (m->IsPlaying(voice_) || m->IsPaused(voice_));
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_.Get()) return;
  Stop();
  clip_ = AudioClipRef(std::move(clip));
}

void AudioSource::SetVolume(float volume) {
  // Non-finite input keeps the previous value, unlike in the mixer, which would fall back to 1.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 16.0f) : volume_;
  // No check for a voice is needed: the mixer ignores kNoVoice and stale ids.
  if (AudioMixer* m = Mixer()) m->SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 8.0f) : pitch_;
  if (AudioMixer* m = Mixer()) m->SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioMixer* m = Mixer()) m->SetLoop(voice_, loop_);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Warning("AudioSource on '{}': cannot play while disabled",
                 GetGameObject() ? EscapeForLog(GetGameObject()->Name()) : std::string("?"));
    return;
  }
  AudioMixer* m = Mixer();
  if (m && voice_ != kNoVoice) m->Stop(voice_);
  voice_ = kNoVoice;
  const float start = pendingTime_;
  // Used up even when there is no mixer or clip to play.
  pendingTime_ = 0.0f;
  if (!m || !clip_) return;
  voice_ = m->Play(clip_.Get(), volume_, pitch_, loop_, start);
}

void AudioSource::Stop() {
  if (AudioMixer* m = Mixer(); m && voice_ != kNoVoice) m->Stop(voice_);
  voice_ = kNoVoice;
  pendingTime_ = 0.0f;
}

void AudioSource::Pause() {
  if (AudioMixer* m = Mixer()) m->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (AudioMixer* m = Mixer()) m->SetPaused(voice_, false);
}

bool AudioSource::IsPlaying() const {
  AudioMixer* m = Mixer();
  return m && m->IsPlaying(voice_);
}

bool AudioSource::IsPaused() const {
  AudioMixer* m = Mixer();
  return m && m->IsPaused(voice_);
}

float AudioSource::Time() const { return HasVoice() ? Mixer()->Time(voice_) : pendingTime_; }

void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  if (HasVoice()) {
    Mixer()->SetTime(voice_, seconds);
  } else {
    pendingTime_ = seconds;
  }
}

void AudioSource::GetSpectrumData(float out[AudioMixer::kSpectrumBins]) const {
  if (AudioMixer* m = Mixer()) {
    m->GetVoiceSpectrum(voice_, out);
  } else {
    std::fill(out, out + AudioMixer::kSpectrumBins, 0.0f);
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Harmless after OnDisable(): a second Stop() finds voice_ already cleared.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
