/*
 * Remembers the target frame rate on enabling and switches between it and 60; if 60 was
 * remembered, both choices are 60.
 */
#include "engine/ui/TargetFrameRateSwitcher.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void TargetFrameRateSwitcher::OnEnable() {
  if (Runtime* rt = GetRuntime()) defaultTargetFps_ = rt->GetTime().TargetFrameRate();
}

void TargetFrameRateSwitcher::ToggleFps() {
  Runtime* rt = GetRuntime();
  if (!rt) return;
  Time& time = rt->GetTime();
  // Any rate other than the remembered one leads back to it.
  int target = time.TargetFrameRate() == defaultTargetFps_ ? 60 : defaultTargetFps_;
  time.SetTargetFrameRate(target);
  Log::Info("Toggling FPS - {}", target);
}

}  // namespace engine
