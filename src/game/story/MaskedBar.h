#pragma once
// A bar drawn by sliding a rectangle sideways under a mask: at 1 the rectangle
// sits at rest (the bar shows full), at 0 it is pushed its whole width to the
// left (nothing shows). Used by the HUD's shield bar and the boss health bars.
//
// The rectangle's width is read the first time it is needed and cached (0 = not
// read yet), so the rectangle must have its final width before the bar is first
// updated.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class RectTransform;
}  // namespace engine

namespace game {

class MaskedBar : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<MaskedBar> &t);

  // Shows current / default, clamped to 0..1: the rectangle's local x becomes
  // ratio x width - width (its y and z stay). A default of 0 or less has no
  // share to show and gives an empty bar.
  void UpdateBarPosition(float currentValue, float defaultValue);

  // Editor-set.
  engine::Ref<engine::RectTransform> movableBar;

protected:
  float barWidth = 0;  // canvas units; 0 until first read
};

}  // namespace game
