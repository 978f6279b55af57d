/*
 * Moves the content from two places: the drag handlers while the pointer holds it, and LateUpdate
 * by spring or inertia after release. Both measure the limits with CalculateOffset and write
 * through SetContentPosition, which drops movement on disabled axes. During a drag LateUpdate only
 * samples the velocity that it later uses for the motion after release. It ends by storing the
 * position for the next sample and updating the scrollbar.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// The result grows ever more slowly towards viewSize and keeps the sign of overStretch: 100 past
// the end of a 100-unit view gives (1 - 1 / 1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float overStretch, float viewSize) {
  if (!(viewSize > 0)) return 0;
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring step, where `e` approximates exp(-x). The lower bound on smoothTime
// keeps the division finite when elasticity is 0.
float ScrollRect::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::fmax(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True once the step has reached or passed the target; snapping there and clearing the velocity
  // prevents oscillation.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport.Get()) return v;
  Transform* t = gameObject().GetTransform();
  return t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
}

bool ScrollRect::LocalPoint(Vec2 screen, Vec2& out) const {
  RectTransform* v = Viewport();
  if (!v) return false;
  Canvas* canvas = v->RootCanvas();
  out = v->InverseTransformPoint(canvas ? canvas->ScreenToWorld(screen) : screen);
  return true;
}

// `delta` is a move not yet applied; the result is the correction to add after it.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  RectTransform* c = content.Get();
  RectTransform* v = Viewport();
  if (!c || !v || movementType == ScrollMovementType::Unrestricted) return {};
  engine::Rect view = v->GetRect();
  engine::Rect cr = c->GetRect();
  // The content's rectangle in the viewport's space (content is a direct, unscaled child).
  Vec2 origin = c->LocalPosition();
  Vec2 cmin{origin.x + cr.x + delta.x, origin.y + cr.y + delta.y};
  Vec2 size{cr.width, cr.height};
  Vec2 pivot = c->Pivot();
  // A content smaller than the view is treated as view-sized, held at its pivot's side.
  if (size.x < view.width) {
    cmin.x -= (view.width - size.x) * pivot.x;
    size.x = view.width;
  }
  if (size.y < view.height) {
    // With a view height of 100, a content height of 40 and pivot y 1, the minimum drops by 60, so
    // the top edges are the ones held together.
    cmin.y -= (view.height - size.y) * pivot.y;
    size.y = view.height;
  }
  Vec2 offset;
  // View 0..100 and content 10..210 give a minOffset of -10, which closes the gap at the lower
  // end. The 0.001 tolerance keeps rounding noise from counting as an overstep.
  auto axis = [](float viewMin, float viewMax, float min, float max) {
    float minOffset = viewMin - min, maxOffset = viewMax - max;
    if (minOffset < -0.001f) return minOffset;
    if (maxOffset > 0.001f) return maxOffset;
    return 0.0f;
  };
  if (horizontal) offset.x = axis(view.xMin(), view.xMax(), cmin.x, cmin.x + size.x);
  if (vertical) offset.y = axis(view.yMin(), view.yMax(), cmin.y, cmin.y + size.y);
  return offset;
}

Vec2 ScrollRect::OverstepOffset() const { return CalculateOffset({}); }

void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 cur = c->AnchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (!(p == cur)) c->SetAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content.Get();
  // Starts from the press position, so movement made before the drag was recognised still counts.
  if (!c || !IsActiveAndEnabled() || !LocalPoint(e.pressPosition, pointerStart_)) return;
  dragging_ = true;
  contentStart_ = c->AnchoredPosition();
  velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.Get();
  Vec2 local;
  if (!dragging_ || !c || !LocalPoint(e.position, local)) return;
  Vec2 p = contentStart_ + (local - pointerStart_);
  // CalculateOffset works from the current position, so the target is passed as a difference.
  // Adding the offset puts the content at its limit; the elastic case then gives back a damped
  // part of the pull.
  Vec2 offset = CalculateOffset(p - c->AnchoredPosition());
  p += offset;
  if (movementType == ScrollMovementType::Elastic) {
    engine::Rect view = Viewport()->GetRect();
    if (offset.x != 0) p.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) p.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(p);
}

// The velocity is kept, so LateUpdate can carry the motion on.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  Runtime* rt = GetRuntime();
  if (!c || !rt) return;
  float dt = rt->GetTime().UnscaledDeltaTime();
  // Also guards the division by dt below.
  if (!(dt > 0)) return;
  Vec2 offset = CalculateOffset({});
  if (!dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
    Vec2 p = c->AnchoredPosition();
    float* pos[2] = {&p.x, &p.y};
    float* vel[2] = {&velocity_.x, &velocity_.y};
    float off[2] = {offset.x, offset.y};
    for (int a = 0; a < 2; ++a) {
      // The spring takes precedence over inertia, separately on each axis.
      if (movementType == ScrollMovementType::Elastic && off[a] != 0) {
        *pos[a] = SmoothDamp(*pos[a], *pos[a] + off[a], *vel[a], elasticity, dt);
        if (std::fabs(*vel[a]) < 1) *vel[a] = 0;
      } else if (inertia) {
        *vel[a] *= std::pow(decelerationRate, dt);
        // Decay alone would only approach zero, so speeds below 1 unit per second are cut to a
        // stop.
        if (std::fabs(*vel[a]) < 1) *vel[a] = 0;
        *pos[a] += *vel[a] * dt;
      } else {
        *vel[a] = 0;
      }
    }
    if (movementType == ScrollMovementType::Clamped) p += CalculateOffset(p - c->AnchoredPosition());
    SetContentPosition(p);
  }
  if (dragging_ && inertia) {
    Vec2 v = (Vec2(c->AnchoredPosition()) - previousPosition_) / dt;
    // Blending in a share of each sample, 0.16 at a dt of 0.016, smooths out uneven pointer
    // movement.
    velocity_ = Vec2::Lerp(velocity_, v, dt * 10);
  }
  previousPosition_ = c->AnchoredPosition();
  UpdateScrollbar();
}

void ScrollRect::UpdateScrollbar() {
  Scrollbar* bar = verticalScrollbar.Get();
  RectTransform* c = content.Get();
  RectTransform* v = Viewport();
  if (!bar || !c || !v) return;
  float viewH = v->GetRect().height, contentH = c->GetRect().height;
  bar->SetSize(contentH > 0 ? math::Clamp01(viewH / contentH) : 1);
  engine::Rect cr = c->GetRect();
  float contentMin = c->LocalPosition().y + cr.y;
  float range = contentH - viewH;
  // 0 means the bottom edges meet and 1 the top edges: with view 100, content 300 and the
  // content's bottom 200 below the view's, 200 / 200 = 1.
  bar->SetValue(range > 0 ? (v->GetRect().yMin() - contentMin) / range : 0);
}

}  // namespace engine
