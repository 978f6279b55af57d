#pragma once
// A demo part on a Slider: shows its value in `label` (`format` with "{0}" replaced by the value
// rounded to a whole number) and sets the volume of `audio` to the slider's normalised value ×
// `volumeAtMax`, when it starts and at every change.
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace tools {

class DemoSliderReadout : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<DemoSliderReadout>& t) {
    t.Field("label", &DemoSliderReadout::label)
        .Field("format", &DemoSliderReadout::format)
        .Field("audio", &DemoSliderReadout::audio)
        .Field("volumeAtMax", &DemoSliderReadout::volumeAtMax, 0.0f, 16.0f);
  }

  engine::Ref<engine::Text> label;
  std::string format = "{0}";
  engine::Ref<engine::AudioSource> audio;
  float volumeAtMax = 1;

  void Start() override;

private:
  void Show(float value);
  engine::Subscription changed_;
  engine::Ref<engine::Slider> slider_;
};

}  // namespace tools
