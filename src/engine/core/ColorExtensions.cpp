/*
 * Works on a by-value copy, so the caller's colour stays unchanged.
 */
#include "engine/core/ColorExtensions.h"

namespace engine {

Color ColorExtensions::AddAlpha(Color color, float alphaToAdd) {
  color.a += alphaToAdd;
  return color;
}

}  // namespace engine
