/*
 * Averages the reciprocals of unscaled frame times in separate blocks of ten, so the reading
 * changes once per block.
 */
#include "engine/ui/FPSCounter.h"

#include "engine/core/Runtime.h"

namespace engine {

void FPSCounter::AddFrame(float unscaledDt) {
  // Written as a negation so that NaN is skipped along with zero and negative times.
  if (!(unscaledDt > 0)) return;
  rates_[static_cast<size_t>(count_++)] = 1.0f / unscaledDt;
  if (count_ < FramesToAverage) return;
  float sum = 0;
  for (float r : rates_) sum += r;
  currentFps_ = sum / FramesToAverage;
  count_ = 0;
}

void FPSCounter::Update() {
  if (Runtime* rt = GetRuntime()) AddFrame(rt->GetTime().UnscaledDeltaTime());
}

}  // namespace engine
