#pragma once
// Colour shorthands. Nothing here clamps: fades that overshoot keep their out-of-range alpha, as
// callers that count down below zero expect.
#include "engine/core/Math.h"

namespace engine {

struct ColorExtensions {
  // The colour with alphaToAdd added to its alpha (may leave 0..1); r, g, b unchanged.
  static Color AddAlpha(Color color, float alphaToAdd);
};

}  // namespace engine
