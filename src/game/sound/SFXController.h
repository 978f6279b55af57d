#pragma once
// The effects player: a fixed bank of AudioSources made once by Init() as children
// "AudioSource-0", "AudioSource-1", ... of this object, and the saved "Sound-Volume".
//
// PlaySound takes the first source of the bank that is not playing; with all of them busy the
// sound is dropped with the warning "No available SFX audio sources" (nothing waits, nothing is
// allocated while playing). A missing or empty clip plays nothing and takes no source. Each sound
// gets a pitch of 1 + pitchRange x (2u - 1), u uniform in [0, 1], kept within [1/16, 16] so a
// pitchRange of 1 never holds a voice at pitch 0 for good.
//
// Lifecycle: Init() once, from SoundController when it becomes active.
#include <memory>
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/core/SavedFloatItem.h"

namespace engine {
class AudioSource;
class KeyValueStore;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class SFXController : public engine::Component {
public:
  static constexpr const char* kVolumeKey = "Sound-Volume";
  static constexpr float kMinPitch = 1.0f / 16.0f;
  static constexpr float kMaxPitch = 16.0f;
  static void Describe(engine::TypeBuilder<SFXController>& t);

  engine::AudioClipRef buttonTapAudio;
  float maxVolume = 0.5f;      // 0..1
  float pitchRange = 0.05f;    // 0..1
  int audioSourcesToUse = 20;  // 1..30

  SFXController();
  ~SFXController() override;

  // The store for the saved volume and the random numbers for the pitch spread and the choice of
  // variants (the controller's own generator when none is given: sounds never draw from the game's
  // stream, so a replay flies the same with or without them). Called by whoever owns the sound object before
  // Init().
  void Configure(engine::KeyValueStore& store, engine::Random* random = nullptr);

  void Init();
  float Volume() const { return volume_ ? static_cast<float>(*volume_) : 1.0f; }
  void SetVolume(float volume);

  // The source that plays the sound, or null when it was dropped or there was nothing to play.
  engine::AudioSource* PlaySound(const engine::AudioClipRef& clip, float volumeScale = 1.0f);
  engine::AudioSource* PlaySound(const std::shared_ptr<const engine::AudioClip>& clip,
                                 float volumeScale = 1.0f);
  void PlayButtonTap() { PlaySound(buttonTapAudio, 1.0f); }

  const std::vector<engine::Ref<engine::AudioSource>>& AudioSources() const { return audioSources_; }
  engine::Random& SoundRandom() { return random_ ? *random_ : ownRandom_; }

private:
  engine::KeyValueStore* store_ = nullptr;
  engine::Random* random_ = nullptr;
  engine::Random ownRandom_{0x50F7D5u};
  std::unique_ptr<SavedFloatItem> volume_;
  std::vector<engine::Ref<engine::AudioSource>> audioSources_;
  bool initialized_ = false;
};

}  // namespace game
