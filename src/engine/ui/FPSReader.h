#pragma once
// Shows an FPSCounter's CurrentFps in a text label each frame, rounded to a whole number with at
// least two digits ("07", "60", "120"). The label is written only when the shown number changes.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/FPSCounter.h"
#include "engine/ui/Text.h"

namespace engine {

class FPSReader : public Component {
public:
  static void Describe(TypeBuilder<FPSReader>& t) {
    t.Field("fpsText", &FPSReader::fpsText).Field("fpsCounter", &FPSReader::fpsCounter);
  }

  Ref<Text> fpsText;
  Ref<FPSCounter> fpsCounter;

  void Update() override;
};

}  // namespace engine
