/*
 * Works once, in Start: it derives one ratio, scaleHeight, and its inverse, and both the camera
 * viewport and the interface anchors follow from whether that ratio is below 1.
 */
#include "game/combat/AspectRatioEnforcer.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

void AspectRatioEnforcer::Describe(engine::TypeBuilder<AspectRatioEnforcer>& t) {
  t.Field("mainCamera", &AspectRatioEnforcer::mainCamera)
      .Field("divident", &AspectRatioEnforcer::divident)
      .Field("divisor", &AspectRatioEnforcer::divisor)
      .Field("uiRect", &AspectRatioEnforcer::uiRect);
}

void AspectRatioEnforcer::Start() {
  targetAspectRatio = divisor != 0 ? divident / divisor : 0;
  const int width = engine::Screen::Width(), height = engine::Screen::Height();
  windowAspectRatio =
      width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : targetAspectRatio;
  // With the 9:16 target (0.5625), a 1080 x 2400 window (0.45) gives 0.8: the viewport is 0.8 high
  // and starts at 0.1. A 1200 x 1600 window (0.75) gives 1.33, so scaleWidth is 0.75 and the bars
  // are 0.125 wide each. The fallback of 1 also keeps the division below from meeting zero.
  scaleHeight = targetAspectRatio > 0 ? windowAspectRatio / targetAspectRatio : 1;
  scaleWidth = 1 / scaleHeight;
  if (engine::Camera* camera = mainCamera.Get()) {
    if (scaleHeight < 1)
      camera->viewport = engine::Rect{0, (1 - scaleHeight) / 2, 1, scaleHeight};
    else
      camera->viewport = engine::Rect{(1 - scaleWidth) / 2, 0, scaleWidth, 1};
  }
  engine::Log::Info("Scale height: {0}, Scale width: {1}, Screen height {2} ", scaleHeight, scaleWidth,
                    height);
  if (scaleHeight < 1) {
    if (engine::RectTransform* rect = uiRect.Get()) {
      // Same band as the viewport: 0.8 gives anchors 0.1 and 0.9. Zero offsets then put the edges
      // exactly on them.
      rect->SetAnchors({0, 0.5f - scaleHeight / 2}, {1, 0.5f + scaleHeight / 2});
      rect->SetOffsetMin({0, 0});
      rect->SetOffsetMax({0, 0});
    }
  }
}

}  // namespace game
