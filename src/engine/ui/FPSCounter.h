#pragma once
// Frame-rate readout source. Each frame with a non-zero unscaled frame time it records
// 1 / frame time; once ten rates are recorded it sets CurrentFps to their average and starts the
// next ten. Frames measured as zero (the first frame, a stalled clock) are skipped, so the readout
// never shows infinity; the unscaled time keeps it running while the game is paused. Reports 0
// until the first ten frames have been seen.
#include <array>

#include "engine/core/Component.h"

namespace engine {

class FPSCounter : public Component {
public:
  static constexpr int FramesToAverage = 10;

  float CurrentFps() const { return currentFps_; }
  // One frame of `unscaledDt` seconds (Update feeds the runtime's clock).
  void AddFrame(float unscaledDt);

  void Update() override;

private:
  std::array<float, FramesToAverage> rates_{};
  int count_ = 0;
  float currentFps_ = 0;
};

}  // namespace engine
