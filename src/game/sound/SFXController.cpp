/*
 * Plays short sounds through a bank of audio sources that Init creates under this object.
 * PlaySound picks an idle source, sets clip, pitch and volume on it and starts it. The volume is
 * worked out once per sound, so SetVolume affects later sounds and not those already playing.
 * Configure must run before Init, which otherwise returns with the bank still empty.
 */
#include "game/sound/SFXController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"

namespace game {

namespace {
float ClampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }
}  // namespace

void SFXController::Describe(engine::TypeBuilder<SFXController>& t) {
  t.Field("buttonTapAudio", &SFXController::buttonTapAudio)
      .Field("maxVolume", &SFXController::maxVolume, 0.0f, 1.0f)
      .Field("pitchRange", &SFXController::pitchRange, 0.0f, 1.0f)
      .Field("audioSourcesToUse", &SFXController::audioSourcesToUse, 1, 30);
}

SFXController::SFXController() = default;
SFXController::~SFXController() = default;

void SFXController::Configure(engine::KeyValueStore& store, engine::Random* random) {
  store_ = &store;
  random_ = random;
}

void SFXController::Init() {
  if (initialized_ || store_ == nullptr) return;
  initialized_ = true;
  engine::Scene* scene = gameObject().GetScene();
  for (int i = 0; i < audioSourcesToUse && scene != nullptr; ++i) {
    engine::GameObject* child = scene->CreateObject("AudioSource-" + std::to_string(i));
    child->SetParent(&gameObject(), false);
    auto* source = child->AddComponent<engine::AudioSource>();
    // Keeps a new source silent until PlaySound has given it a clip and started it.
    source->SetPlayOnAwake(false);
    audioSources_.emplace_back(source);
  }
  volume_ = std::make_unique<SavedFloatItem>(kVolumeKey, *store_);
  // A saved value is written back only if clamping changes it. That includes NaN, which compares
  // unequal to the 1 it is replaced by.
  if (volume_->IsDefault())
    SetVolume(1.0f);
  else if (ClampVolume(*volume_) != *volume_)
    volume_->SetValue(ClampVolume(*volume_));
}

void SFXController::SetVolume(float volume) {
  if (store_ == nullptr) return;
  if (!volume_) volume_ = std::make_unique<SavedFloatItem>(kVolumeKey, *store_);
  volume_->SetValue(ClampVolume(volume));
}

engine::AudioSource* SFXController::PlaySound(const engine::AudioClipRef& clip, float volumeScale) {
  return PlaySound(clip.Get(), volumeScale);
}

engine::AudioSource* SFXController::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip,
                                              float volumeScale) {
  // Checked before the search, so an empty clip does not cause the warning about busy sources
  // either.
  if (!clip || clip->Frames() == 0) return nullptr;
  engine::AudioSource* free = nullptr;
  for (const auto& ref : audioSources_) {
    engine::AudioSource* source = ref.Get();
    if (source != nullptr && !source->IsPlaying()) {
      free = source;
      break;
    }
  }
  if (free == nullptr) {
    engine::Log::Warning("No available SFX audio sources");
    return nullptr;
  }
  const float u = SoundRandom().Value();
  // With a pitchRange of 0.05, u = 0 gives 0.95, u = 0.5 gives 1 and u = 1 gives 1.05.
  const float pitch = std::clamp(1.0f + pitchRange * (2.0f * u - 1.0f), kMinPitch, kMaxPitch);
  // A saved volume of 0.8 with maxVolume 0.5 and a scale of 1 gives 0.4. A negative or non-finite
  // product becomes 0, and the sound then still occupies its source, silently.
  float volume = Volume() * maxVolume * volumeScale;
  if (!std::isfinite(volume) || volume < 0.0f) volume = 0.0f;
  free->SetClip(clip);
  free->SetPitch(pitch);
  free->SetVolume(volume);
  free->Play();
  return free;
}

}  // namespace game
