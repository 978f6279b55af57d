#pragma once
// The screen's safe area (engine::Screen, bottom-left origin) as normalised anchors.
#include "engine/core/Math.h"

namespace engine {

class SafeAreaUtils {
public:
  // (safeArea.xMin / width, safeArea.yMin / height).
  static Vec2 GetAnchorMin();
  // The safe area's top-right corner over the screen size; (1, 1) when either coordinate is
  // beyond 1 (a safe area reaching past the screen edge).
  static Vec2 GetAnchorMax();
};

}  // namespace engine
