/*
 * Converts a value and its maximum into the horizontal offset of a masked rectangle.
 */
#include "game/story/MaskedBar.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace game {

void MaskedBar::Describe(engine::TypeBuilder<MaskedBar> &t) { t.Field("movableBar", &MaskedBar::movableBar); }

void MaskedBar::UpdateBarPosition(float currentValue, float defaultValue) {
  engine::RectTransform *bar = movableBar.Get();
  if (bar == nullptr) return;
  // The cached width also fixes the scale of later offsets, so resizing the rectangle afterwards
  // has no effect on them.
  if (barWidth == 0) barWidth = bar->GetRect().width;
  float ratio = 0;
  if (defaultValue > 0) {
    ratio = currentValue / defaultValue;
    // NaN (an unset current value) shows empty, like any value below 0.
    ratio = ratio == ratio ? engine::math::Clamp01(ratio) : 0;
  }
  const engine::Vec3 local = bar->LocalPosition();
  // With a width of 200, a ratio of 0.25 gives x = -150.
  bar->SetLocalPosition({ratio * barWidth - barWidth, local.y, local.z});
}

}  // namespace game
