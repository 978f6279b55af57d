/*
 * Ties a rectangle to the safe area on enable or on request, adopting the object's own rectangle
 * when no target is set.
 */
#include "engine/ui/SafeCanvasArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/SafeAreaUtils.h"

namespace engine {

namespace {
bool InUnitRange(Vec2 v) { return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1; }
}  // namespace

bool SafeCanvasArea::Apply() {
  if (!rectTransform.Get() && gameObject().GetTransform()->IsRect())
    rectTransform = static_cast<RectTransform*>(gameObject().GetTransform());
  RectTransform* rt = rectTransform.Get();
  if (!rt) return false;
  Vec2 min = SafeAreaUtils::GetAnchorMin(), max = SafeAreaUtils::GetAnchorMax();
  // Both corners are checked before anything is written; NaN fails the comparisons too.
  if (!InUnitRange(min) || !InUnitRange(max)) return false;
  rt->SetAnchors(min, max);
  // Offsets are measured from the anchor corners, so they are set after the anchors.
  rt->SetOffsetMin({rt->OffsetMin().x, 0});
  rt->SetOffsetMax({rt->OffsetMax().x, 0});
  return true;
}

void SafeCanvasArea::OnEnable() { Apply(); }

}  // namespace engine
