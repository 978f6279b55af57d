#pragma once
// A demo part on a Button: every click plays `sound` (if set), counts, sets `label` (if set) to
// `clickText` with "{0}" replaced by the count, and logs "Demo: button OBJECT clicked (N)" at info
// level. Subscribes to the Button on its own object when it starts (an object without one is
// reported as a warning).
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace tools {

class DemoButtonFeedback : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<DemoButtonFeedback>& t) {
    t.Field("sound", &DemoButtonFeedback::sound)
        .Field("label", &DemoButtonFeedback::label)
        .Field("clickText", &DemoButtonFeedback::clickText);
  }

  engine::Ref<engine::AudioSource> sound;
  engine::Ref<engine::Text> label;
  std::string clickText = "Clicked {0}";

  int Clicks() const { return clicks_; }

  void Start() override;

private:
  void Clicked();
  engine::Subscription click_;
  int clicks_ = 0;
};

}  // namespace tools
