/*
 * Places the active RectTransform children side by side in child order, centred as a row on the
 * parent's middle. It runs on enable and again when the number of such children changes; widths
 * and spacing are not watched.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::OnEnable() { Layout(); }

void HorizontalLayoutGroup::LateUpdate() {
  if (ActiveRectChildren() != laidOutCount_) Layout();
}

// Must count by the same filter as Layout, otherwise the counts would never agree and every frame
// would lay out again.
size_t HorizontalLayoutGroup::ActiveRectChildren() const {
  size_t count = 0;
  for (const auto& child : gameObject().Children())
    if (child->ActiveSelf() && dynamic_cast<RectTransform*>(child->GetTransform()) != nullptr) ++count;
  return count;
}

void HorizontalLayoutGroup::Layout() {
  float width = 0;
  size_t count = 0;
  for (const auto& child : gameObject().Children()) {
    if (!child->ActiveSelf()) continue;
    auto* rect = dynamic_cast<RectTransform*>(child->GetTransform());
    if (rect == nullptr) continue;
    width += rect->SizeDelta().x + (count > 0 ? spacing : 0);
    ++count;
  }
  // Widths 100 and 50 with spacing 10 make 160, so x starts at -80 and the centres land at -30 and
  // 55.
  float x = -width / 2;
  for (const auto& child : gameObject().Children()) {
    if (!child->ActiveSelf()) continue;
    auto* rect = dynamic_cast<RectTransform*>(child->GetTransform());
    if (rect == nullptr) continue;
    const float w = rect->SizeDelta().x;
    // Read before the anchors and pivot change, so each child keeps its own vertical offset.
    const float y = rect->AnchoredPosition().y;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({x + w / 2, y});
    x += w + spacing;
  }
  laidOutCount_ = count;
}

}  // namespace engine
