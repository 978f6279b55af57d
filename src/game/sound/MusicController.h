#pragma once
// The music player: one AudioSource, the default and menu tracks, fades and the saved
// "Music-Volume". Tracks are MIDI songs of assets/music rendered on this controller's own MidiMusic
// worker; each song is rendered once per run and kept. A track asked for before its render is
// ready plays silence that keeps its position: when the clip arrives it starts where the track
// would be by then, so the music never waits for the renderer and never jumps back.
//
// Volume: the source plays at volumeScaler x Volume, volumeScaler being the source's volume as the
// scene set it, captured by Init(). Stored volumes are clamped to 0..1 (a bad store value cannot
// make the music blare or go non-finite).
//
// Fades run frame by frame in scaled time (they halt while the game is paused). Only one fade runs
// at a time: starting a fade stops the other one, and starting any track stops both, so a loss in
// the middle of a fade-in cannot leave the volume held somewhere between.
//
// Lifecycle: Init() once, from SoundController when it becomes active; before that the controller
// plays nothing and reports volume 1.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MidiMusic.h"
#include "engine/audio/MidiSongRef.h"
#include "engine/audio/MusicRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/SavedFloatItem.h"

namespace engine {
class KeyValueStore;
class Time;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class MusicController : public engine::Component {
public:
  static constexpr const char* kVolumeKey = "Music-Volume";
  static void Describe(engine::TypeBuilder<MusicController>& t);

  engine::Ref<engine::AudioSource> audioSource;
  engine::MidiSongRef defaultTrack;
  engine::MidiSongRef menuTrack;
  float fadeInDuration = 2.0f;   // 2..10 s
  float fadeOutDuration = 1.0f;  // 0..8 s

  MusicController();
  ~MusicController() override;

  // The store for the saved volume and the options of the renderer (its cache folder). Called by
  // whoever owns the sound object before Init().
  void Configure(engine::KeyValueStore& store, engine::MidiMusic::Options options);

  void Init();
  float Volume() const { return volume_ ? static_cast<float>(*volume_) : 1.0f; }
  void SetVolume(float volume);
  float VolumeScaler() const { return volumeScaler_; }

  // Plays `song` once from `offset` seconds (an offset at or past the end wraps modulo the song's
  // length; a non-finite one is 0). Stops any fade; leaves the source's volume as it is.
  void PlayTrack(const engine::MidiSongRef& song, float offset = 0.0f);
  void PlayDefaultTrack() { PlayTrack(defaultTrack, 0.0f); }
  // Nothing when the menu track is already the current track; else plays it looped from `offset`
  // with a fade-in.
  void TryPlayMenuTrack(float offset = 0.0f);
  void FadeIn();
  void FadeOut();
  void ClearMenuTrack();

  // Playback position of the current track in seconds (also while its clip is still rendering).
  float TimePlaying() const;
  // The current track's song name ("" for none).
  const std::string& CurrentTrack() const { return current_.name; }
  bool IsFading() const { return fade_ != Fade::None; }
  bool IsFadingIn() const { return fade_ == Fade::In; }
  bool IsFadingOut() const { return fade_ == Fade::Out; }
  // The song's clip, once rendered (tests and tools); starts its render when needed.
  std::shared_ptr<const engine::AudioClip> ClipOf(const engine::MidiSongRef& song);

  void Update() override;

private:
  enum class Fade { None, In, Out };
  struct Current {
    std::string name;
    std::filesystem::path file;
    bool loop = false;
    bool pending = false;  // the clip is still rendering
    float offset = 0.0f;   // where the pending track started
    double startedAt = 0;  // unscaled time when the pending track started
  };

  float Target() const { return volumeScaler_ * Volume(); }
  void ApplyVolume();
  float SourceVolume() const;
  void SetSourceVolume(float v);
  engine::MusicRequest& RequestFor(const engine::MidiSongRef& song);
  void StartClip(const std::shared_ptr<const engine::AudioClip>& clip, float offset);
  double Now() const;

  engine::KeyValueStore* store_ = nullptr;
  engine::MidiMusic::Options options_;
  std::unique_ptr<engine::MidiMusic> music_;
  std::map<std::string, engine::MusicRequest> requests_;
  std::unique_ptr<SavedFloatItem> volume_;
  float volumeScaler_ = 1.0f;
  Current current_;
  Fade fade_ = Fade::None;
  float fadeStep_ = 0.0f;
  bool fadeJustStarted_ = false;
  bool initialized_ = false;
};

}  // namespace game
