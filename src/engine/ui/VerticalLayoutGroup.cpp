/*
 * Places children by a running offset y that grows downwards from the parent's top edge, then uses
 * its final value as the parent's height.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::OnEnable() { Layout(); }

void VerticalLayoutGroup::LateUpdate() {
  // Only the count is compared, so resizing or reordering children needs a direct call to Layout.
  if (ActiveRectChildren() != laidOutCount_) Layout();
}

size_t VerticalLayoutGroup::ActiveRectChildren() const {
  size_t count = 0;
  for (const auto& child : gameObject().Children())
    if (child->ActiveSelf() && dynamic_cast<RectTransform*>(child->GetTransform()) != nullptr) ++count;
  return count;
}

void VerticalLayoutGroup::Layout() {
  float y = paddingTop;
  size_t count = 0;
  for (const auto& child : gameObject().Children()) {
    if (!child->ActiveSelf()) continue;
    auto* rect = dynamic_cast<RectTransform*>(child->GetTransform());
    if (rect == nullptr) continue;
    if (count > 0) y += spacing;
    const float x = rect->AnchoredPosition().x;
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    // With paddingTop 10, spacing 5 and heights 40 and 20, the children land at -10 and -55, and y
    // ends at 75.
    rect->SetAnchoredPosition({x, -y});
    y += rect->SizeDelta().y;
    ++count;
  }
  laidOutCount_ = count;
  auto* own = dynamic_cast<RectTransform*>(gameObject().GetTransform());
  if (own != nullptr && own->AnchorMin().y == own->AnchorMax().y)
    own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, y);
}

}  // namespace engine
