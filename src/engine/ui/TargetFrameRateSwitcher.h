#pragma once
// Toggles the runtime's target frame rate between the value it had when this object became active
// and 60, logging "Toggling FPS - N" with the new target.
#include "engine/core/Component.h"

namespace engine {

class TargetFrameRateSwitcher : public Component {
public:
  int DefaultTargetFps() const { return defaultTargetFps_; }

  void ToggleFps();
  void OnEnable() override;

private:
  int defaultTargetFps_ = 60;
};

}  // namespace engine
