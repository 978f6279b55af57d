/*
 * Connects two volume sliders with the sound controllers in both directions. Start copies the
 * current volumes into the sliders before it subscribes, so this first fill does not come back
 * through the handlers as a change. Each handler looks its controller up when the event arrives
 * and does nothing if there is none.
 */
#include "game/sound/SoundOptions.h"

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "engine/ui/Slider.h"
#include "game/sound/MusicController.h"
#include "game/sound/SFXController.h"
#include "game/sound/SoundController.h"

namespace game {

void SoundOptions::Describe(engine::TypeBuilder<SoundOptions>& t) {
  t.Field("sfxSlider", &SoundOptions::sfxSlider).Field("musicSlider", &SoundOptions::musicSlider);
}

void SoundOptions::Inject(engine::Injector& in) { in.TryGet(soundController_); }

void SoundOptions::Start() {
  if (soundController_ == nullptr) return;
  RefreshValues();
  if (engine::Slider* slider = sfxSlider.Get())
    sfxChanged_ = slider->OnValueChanged.Subscribe([this](float value) {
      if (SFXController* sfx = soundController_->GetSFXController()) sfx->SetVolume(value);
    });
  if (engine::Slider* slider = musicSlider.Get())
    musicChanged_ = slider->OnValueChanged.Subscribe([this](float value) {
      if (MusicController* music = soundController_->GetMusicController()) music->SetVolume(value);
    });
}

void SoundOptions::OnDestroy() {
  // The handlers capture this, so they must not stay subscribed to a slider that outlives the
  // component.
  sfxChanged_.Reset();
  musicChanged_.Reset();
}

void SoundOptions::RefreshValues() {
  if (soundController_ == nullptr) return;
  // Effects and music are handled separately, so a missing slider or controller on one side leaves
  // the other working.
  if (SFXController* sfx = soundController_->GetSFXController(); sfx && sfxSlider)
    sfxSlider->SetValue(sfx->Volume());
  if (MusicController* music = soundController_->GetMusicController(); music && musicSlider)
    musicSlider->SetValue(music->Volume());
}

}  // namespace game
