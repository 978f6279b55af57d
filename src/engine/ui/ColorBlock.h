#pragma once
// The tints a Selectable gives its target graphic in each state (multiplied with the graphic's own
// colour), times colorMultiplier.
#include "engine/assets/Reflection.h"
#include "engine/core/Math.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;

  static void Describe(TypeBuilder<ColorBlock>& t) {
    t.Field("normalColor", &ColorBlock::normalColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier, 1.0f, 5.0f);
  }
};

}  // namespace engine
