/*
 * Keeps a number within a range and mirrors it in the anchors of the fill and handle rectangles.
 * Presses and drags become a fraction of an area, then take the same path as a value set from
 * code: mapped to the range, validated, shown and, if changed, announced.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

float Slider::Validate(float v) const {
  float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
  // NaN compares false with everything, so it is replaced by the lower bound before clamping.
  if (std::isnan(v)) v = lo;
  v = math::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  // Value() validates against the present range: with 8 stored and maxValue since lowered to 5,
  // setting 5 compares 5 with 5 and raises nothing.
  float before = Value();
  value_ = Validate(v);
  // Moved before the event is raised, so listeners find the rectangles already at the new value.
  UpdateVisuals();
  if (notify && value_ != before) OnValueChanged.Raise(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
  if (math::Approximately(minValue, maxValue)) return 0;
  return math::InverseLerp(minValue, maxValue, Value());
}

void Slider::SetNormalizedValue(float n) { SetValue(math::LerpUnclamped(minValue, maxValue, math::Clamp01(n))); }

void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  shownNormalized_ = n;
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  auto axisSpan = [&](float from, float to) -> std::pair<Vec2, Vec2> {
    return horizontal ? std::pair<Vec2, Vec2>{{from, 0}, {to, 1}} : std::pair<Vec2, Vec2>{{0, from}, {1, to}};
  };
  if (RectTransform* fill = fillRect.Get()) {
    // Reversed directions grow from the far end: n = 0.3 fills 0.7 to 1 and puts the handle at
    // 0.7.
    auto [mn, mx] = reversed ? axisSpan(1 - n, 1) : axisSpan(0, n);
    fill->SetAnchors(mn, mx);
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = reversed ? 1 - n : n;
    auto [mn, mx] = axisSpan(at, at);
    handle->SetAnchors(mn, mx);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the stored value into range without raising OnValueChanged.
  value_ = Validate(value_);
  UpdateVisuals();
}

void Slider::Update() {
  Selectable::Update();
  if (NormalizedValue() != shownNormalized_) UpdateVisuals();
}

void Slider::FollowPointer(const PointerEventData& e) {
  RectTransform* area = nullptr;
  // The parent is used because the handle itself moves with the value and could not serve as a
  // fixed scale.
  if (RectTransform* h = handleRect.Get(); h && h->gameObject().Parent()) area = dynamic_cast<RectTransform*>(h->gameObject().Parent()->GetTransform());
  if (!area)
    if (RectTransform* f = fillRect.Get(); f && f->gameObject().Parent()) area = dynamic_cast<RectTransform*>(f->gameObject().Parent()->GetTransform());
  if (!area) area = dynamic_cast<RectTransform*>(gameObject().GetTransform());
  if (!area) return;
  Canvas* canvas = area->RootCanvas();
  Vec2 world = canvas ? canvas->ScreenToWorld(e.position) : e.position;
  Vec2 local = area->InverseTransformPoint(world);
  engine::Rect r = area->GetRect();
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  float size = horizontal ? r.width : r.height;
  // Written as a negation so that a NaN size is turned away along with zero, which would divide
  // below.
  if (!(size > 0)) return;
  // With r.x = -100 and width 200, a local x of 50 gives 0.75, or 0.25 after the right-to-left
  // flip.
  float n = horizontal ? (local.x - r.x) / size : (local.y - r.y) / size;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e);
}

}  // namespace engine
