/*
 * Plays one track at a time through a single audio source, with clips that a renderer delivers
 * later. PlayTrack records the track in current_ and either starts its clip or leaves it pending;
 * Update then polls the request and starts the clip at the position reached by then. Fades share
 * fade_ and fadeStep_, and Update moves the source volume step by step until it reaches Target()
 * or 0. Configure has to come before Init, which does nothing while store_ is null.
 */
#include "game/sound/MusicController.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"

namespace game {

namespace {

// std::clamp would hand a NaN back, so non-finite values are caught first and become full volume;
// 1.7 gives 1 and -0.2 gives 0.
float ClampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

// An offset into a clip of `length` seconds: wrapped modulo the length, 0 when not finite.
float WrapOffset(float offset, float length) {
  if (!std::isfinite(offset) || offset < 0.0f) return 0.0f;
  // fmod by a length of 0 would give NaN, so a clip without length starts at 0.
  if (length <= 0.0f || !std::isfinite(length)) return 0.0f;
  if (offset < length) return offset;
  // With a 60 s clip, an offset of 150 s lands at 30 s.
  const float wrapped = std::fmod(offset, length);
  return std::isfinite(wrapped) ? wrapped : 0.0f;
}

}  // namespace

void MusicController::Describe(engine::TypeBuilder<MusicController>& t) {
  t.Field("audioSource", &MusicController::audioSource)
      .Field("defaultTrack", &MusicController::defaultTrack)
      .Field("menuTrack", &MusicController::menuTrack)
      .Field("fadeInDuration", &MusicController::fadeInDuration, 2.0f, 10.0f)
      .Field("fadeOutDuration", &MusicController::fadeOutDuration, 0.0f, 8.0f);
}

MusicController::MusicController() = default;
MusicController::~MusicController() = default;

void MusicController::Configure(engine::KeyValueStore& store, engine::MidiMusic::Options options) {
  store_ = &store;
  options_ = std::move(options);
}

void MusicController::Init() {
  // A call before Configure leaves initialized_ false, so a later Init still takes effect.
  if (initialized_ || store_ == nullptr) return;
  initialized_ = true;
  // Read before anything below writes to the source; after ApplyVolume it would already contain
  // the saved volume and be scaled twice.
  if (audioSource) volumeScaler_ = audioSource->Volume();
  volume_ = std::make_unique<SavedFloatItem>(kVolumeKey, *store_);
  if (volume_->IsDefault())
    SetVolume(1.0f);
  else if (ClampVolume(*volume_) != *volume_)
    volume_->SetValue(ClampVolume(*volume_));
  ApplyVolume();
  // Created before the requests below: without music_, RequestFor would keep an empty request
  // under the song's name and hand it back on later lookups.
  music_ = std::make_unique<engine::MidiMusic>(options_);
  // The two tracks every run needs are rendered while the splash shows.
  if (!menuTrack.Empty()) RequestFor(menuTrack);
  if (!defaultTrack.Empty()) RequestFor(defaultTrack);
}

void MusicController::SetVolume(float volume) {
  if (store_ == nullptr) return;
  // With a store configured, the volume can be set before Init has made the item.
  if (!volume_) volume_ = std::make_unique<SavedFloatItem>(kVolumeKey, *store_);
  volume_->SetValue(ClampVolume(volume));
  ApplyVolume();
}

void MusicController::ApplyVolume() { SetSourceVolume(Target()); }

float MusicController::SourceVolume() const { return audioSource ? audioSource->Volume() : 0.0f; }

void MusicController::SetSourceVolume(float v) {
  // A fade-out step can overshoot below 0; the floor keeps the volume at exactly 0, which ends the
  // fade.
  if (audioSource) audioSource->SetVolume(std::isfinite(v) ? std::max(v, 0.0f) : 0.0f);
}

double MusicController::Now() const {
  engine::Runtime* rt = GetRuntime();
  return rt ? rt->GetTime().RealtimePrecise() : 0.0;
}

// Requests are keyed by name alone, so two songs with the same name would share the first one's
// clip. The returned reference survives later insertions because std::map does not move its
// elements.
engine::MusicRequest& MusicController::RequestFor(const engine::MidiSongRef& song) {
  auto it = requests_.find(song.name);
  if (it != requests_.end()) return it->second;
  engine::MusicRequest request = music_ ? music_->RenderFile(song.file) : engine::MusicRequest();
  return requests_.emplace(song.name, std::move(request)).first->second;
}

std::shared_ptr<const engine::AudioClip> MusicController::ClipOf(const engine::MidiSongRef& song) {
  if (song.Empty()) return nullptr;
  engine::MusicRequest& request = RequestFor(song);
  return request.Ready() ? request.Clip() : nullptr;
}

// Needs a non-null clip and a current_ that already describes the track, since the loop flag and
// the logged name come from there.
void MusicController::StartClip(const std::shared_ptr<const engine::AudioClip>& clip, float offset) {
  if (!audioSource) return;
  audioSource->SetClip(clip);
  audioSource->SetLoop(current_.loop);
  const float at = WrapOffset(offset, clip->Length());
  audioSource->SetTime(at);
  audioSource->Play();
  engine::Log::Info("Music: playing {} from {:.2f} s", current_.name, at);
}

void MusicController::PlayTrack(const engine::MidiSongRef& song, float offset) {
  fade_ = Fade::None;
  if (!std::isfinite(offset) || offset < 0.0f) offset = 0.0f;
  // The offset and start time give the position without a clip: a track started at 12 s whose clip
  // arrives 3 s later begins at 15 s.
  current_ = Current{song.name, song.file, false, false, offset, Now()};
  if (!audioSource) return;
  audioSource->Stop();
  if (song.Empty()) {
    current_ = Current{};
    return;
  }
  if (std::shared_ptr<const engine::AudioClip> clip = ClipOf(song)) {
    StartClip(clip, offset);
    return;
  }
  // Reached while the render is running and also when it gave no clip; Update tells the two apart
  // and logs the second.
  current_.pending = true;
}

void MusicController::TryPlayMenuTrack(float offset) {
  if (!current_.name.empty() && current_.name == menuTrack.name) return;
  PlayTrack(menuTrack, offset);
  // PlayTrack resets the loop flag and cancels fades, so both are set up after it. The flag in
  // current_ serves a clip that StartClip starts later, the call on the source one that is already
  // playing.
  current_.loop = true;
  if (audioSource) audioSource->SetLoop(true);
  FadeIn();
}

void MusicController::FadeIn() {
  fade_ = Fade::In;
  SetSourceVolume(0.0f);
  // Volume per second: a target of 0.8 over 2 s gives 0.4, so a frame of 0.05 s adds 0.02.
  fadeStep_ = fadeInDuration > 0.0f ? Target() / fadeInDuration : Target();
  fadeJustStarted_ = true;
  // A target of 0 (volume 0) is reached at once.
  if (SourceVolume() >= Target()) {
    ApplyVolume();
    fade_ = Fade::None;
  }
}

void MusicController::FadeOut() {
  fade_ = Fade::Out;
  // Based on the target and not on the present volume, so a fade-out that interrupts a fade-in is
  // shorter: at 0.4 of a 0.8 target, a 1 s fade ends after 0.5 s.
  fadeStep_ = fadeOutDuration > 0.0f ? Target() / fadeOutDuration : 0.0f;
  fadeJustStarted_ = false;
  if (fadeOutDuration <= 0.0f) {
    SetSourceVolume(0.0f);
  } else {
    engine::Runtime* rt = GetRuntime();
    const float dt = rt ? rt->GetTime().DeltaTime() : 0.0f;
    SetSourceVolume(SourceVolume() - fadeStep_ * dt);
  }
  // Clearing pending keeps a track that is still rendering from starting after the fade. The
  // volume goes back to the target once the source has stopped, because PlayTrack does not set it
  // and the next track would be silent.
  if (SourceVolume() <= 0.0f) {
    if (audioSource) audioSource->Stop();
    current_.pending = false;
    ApplyVolume();
    fade_ = Fade::None;
  }
}

// Drops whichever track is current, menu or not. With the name gone, the next TryPlayMenuTrack
// starts the menu track anew.
void MusicController::ClearMenuTrack() {
  fade_ = Fade::None;
  if (audioSource) audioSource->SetClip(nullptr);
  current_ = Current{};
}

float MusicController::TimePlaying() const {
  // Not wrapped, as the length is unknown until the clip arrives; StartClip wraps it later.
  if (current_.pending) return current_.offset + static_cast<float>(Now() - current_.startedAt);
  return audioSource ? audioSource->Time() : 0.0f;
}

void MusicController::Update() {
  if (current_.pending) {
    engine::MusicRequest& request = RequestFor(engine::MidiSongRef{current_.name, current_.file});
    if (request.Ready()) {
      // Cleared for a render without a clip too, so its message is logged once and not every
      // frame.
      current_.pending = false;
      std::shared_ptr<const engine::AudioClip> clip = request.Clip();
      if (clip) {
        const float at = current_.offset + static_cast<float>(Now() - current_.startedAt);
        // A track that does not loop and is already over by the time its clip arrives stays silent.
        if (current_.loop || at < clip->Length()) StartClip(clip, at);
      } else {
        engine::Log::Info("Music: {} will not play ({})", current_.name, request.Error());
      }
    }
  }
  // Fades run while a clip is pending as well, so a track whose render outlasts the fade-in starts
  // at its target volume.
  if (fade_ == Fade::None) return;
  engine::Runtime* rt = GetRuntime();
  const float dt = rt ? rt->GetTime().DeltaTime() : 0.0f;
  if (fade_ == Fade::In) {
    // The first Update of a fade-in uses up the flag without raising the volume; FadeOut instead
    // takes its first step within the call.
    if (fadeJustStarted_) {
      fadeJustStarted_ = false;
      return;
    }
    SetSourceVolume(SourceVolume() + fadeStep_ * dt);
    if (SourceVolume() >= Target()) {
      ApplyVolume();
      fade_ = Fade::None;
    }
    return;
  }
  SetSourceVolume(SourceVolume() - fadeStep_ * dt);
  if (SourceVolume() <= 0.0f) {
    if (audioSource) audioSource->Stop();
    current_.pending = false;
    ApplyVolume();
    fade_ = Fade::None;
  }
}

}  // namespace game
