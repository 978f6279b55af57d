/*
 * Rescales the camera once, in Awake, to suit the screen's shape; later changes of screen size are
 * not followed.
 */
#include "game/combat/ZoomToAspectRatio.h"

#include "engine/assets/Reflection.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace game {

void ZoomToAspectRatio::Describe(engine::TypeBuilder<ZoomToAspectRatio>& t) {
  t.Field("divident", &ZoomToAspectRatio::divident)
      .Field("divisor", &ZoomToAspectRatio::divisor)
      .Field("targetCamera", &ZoomToAspectRatio::targetCamera);
}

float ZoomToAspectRatio::ZoomFactor(float divident, float divisor, int width, int height) {
  // A factor of 1 leaves the size unchanged and avoids dividing by zero.
  if (width <= 0 || height <= 0 || divisor == 0) return 1;
  // For 9:16 on a 1080 x 2160 screen this is 0.5625 / 0.5 = 1.125, a larger view.
  return (divident / divisor) / (static_cast<float>(width) / static_cast<float>(height));
}

void ZoomToAspectRatio::Awake() {
  engine::Camera* camera = targetCamera.Get();
  if (!camera) return;
  defaultOrtographicSize = camera->orthographicSize;
  camera->orthographicSize = defaultOrtographicSize *
                             ZoomFactor(divident, divisor, engine::Screen::Width(), engine::Screen::Height());
}

}  // namespace game
