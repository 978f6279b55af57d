/*
 * Feeds one slider to two optional outputs, a text and an audio volume, through Show, which both
 * Start and the change event call.
 */
#include "tools/demo/DemoSliderReadout.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tools/demo/DemoText.h"

namespace tools {

void DemoSliderReadout::Start() {
  engine::Slider* slider = gameObject().GetComponent<engine::Slider>();
  if (!slider) {
    engine::Log::Warning("DemoSliderReadout on {} has no Slider", gameObject().Path());
    return;
  }
  slider_ = slider;
  changed_ = slider->OnValueChanged.Subscribe([this](float v) { Show(v); });
  // Shows the current value at once instead of waiting for the first change.
  Show(slider->Value());
}

void DemoSliderReadout::Show(float value) {
  // llround rounds halves away from zero, so 2.5 shows as 3.
  if (engine::Text* t = label.Get()) t->SetText(DemoText::WithCount(format, std::llround(value)));
  engine::Slider* slider = slider_.Get();
  if (engine::AudioSource* a = audio.Get(); a && slider) a->SetVolume(slider->NormalizedValue() * volumeAtMax);
}

}  // namespace tools
