/*
 * Keeps value and size within 0..1 and turns them into handle anchors: size 0.25 at value 1 spans
 * 0.75 to 1 of the parent along the bar.
 */
#include "engine/ui/Scrollbar.h"

namespace engine {

void Scrollbar::SetValue(float v) {
  value_ = math::Clamp01(v);
  UpdateHandle();
}

void Scrollbar::SetSize(float s) {
  s = math::Clamp01(s);
  if (s == size_) return;
  size_ = s;
  UpdateHandle();
}

void Scrollbar::UpdateHandle() {
  RectTransform* h = handleRect.Get();
  if (!h) return;
  float start = value_ * (1 - size_);
  if (vertical) h->SetAnchors({0, start}, {1, start + size_});
  else h->SetAnchors({start, 0}, {start + size_, 1});
}

void Scrollbar::OnEnable() { UpdateHandle(); }

}  // namespace engine
