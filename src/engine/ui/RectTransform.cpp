/*
 * Computes rectangles from anchors, pivot and size delta, and keeps the transform's local position
 * in step with the anchored position. Rectangles are worked out on demand by walking up through
 * the parents, so none is cached. Place writes the local position and records what it wrote, which
 * lets AnchoredPosition notice a later move or a new parent. Setters that change the layout call
 * Adopt first to take over such a move, then change their values, Place, and refresh the children.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
const RectTransform* RectOf(const GameObject* o) {
  if (!o || !o->GetTransform() || !o->GetTransform()->IsRect()) return nullptr;
  return static_cast<const RectTransform*>(o->GetTransform());
}
}  // namespace

engine::Rect RectTransform::ParentRect() const {
  const RectTransform* p = RectOf(GetGameObject() ? gameObject().Parent() : nullptr);
  // Without a rect parent the result is empty, so anchors add nothing and the size is the size
  // delta alone.
  return p ? p->GetRect() : engine::Rect{};
}

engine::Rect RectTransform::GetRect() const {
  engine::Rect pr = ParentRect();
  float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// The point in the parent's space from which the anchored position is measured: the pivot's share
// of the way between the anchors. Anchors 0 and 1 with pivot 0.25 give a quarter of the parent's
// width.
Vec2 RectTransform::ComputeAnchorReference() const {
  engine::Rect pr = ParentRect();
  float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vec2 RectTransform::AnchoredPosition() const {
  if (!placed_ || !GetGameObject()) return anchoredPosition_;
  Vec2 local = LocalPosition();
  // Under a new parent the recorded reference means nothing, so the offset is taken from the
  // current one.
  if (placedParent_ != static_cast<const void*>(gameObject().Parent())) return local - ComputeAnchorReference();
  // Moved directly since Place: measure from the reference used then, as the parent may have been
  // resized meanwhile. Placed at 100 + 20 and moved to 150, the answer is 50 even if the reference
  // would now be 110.
  if (!(local == placedLocal_)) return local - placedReference_;
  return anchoredPosition_;
}

// Has to run before anchors, pivot or size change; otherwise Place would overwrite a direct move
// with the old stored position.
void RectTransform::Adopt() { anchoredPosition_ = AnchoredPosition(); }

void RectTransform::Place() {
  if (!GetGameObject()) return;
  Vec2 ref = ComputeAnchorReference();
  Vec2 local = ref + anchoredPosition_;
  // Layout controls x and y only; z is kept.
  SetLocalPosition({local.x, local.y, LocalPosition().z});
  placedLocal_ = local;
  placedReference_ = ref;
  placedParent_ = gameObject().Parent();
  placed_ = true;
}

// Only rect children are followed. Anything below a plain child sees an empty parent rectangle, so
// it does not depend on this size.
void RectTransform::RefreshChildren() {
  if (!GetGameObject()) return;
  for (const auto& child : gameObject().Children()) {
    if (child->GetTransform() && child->GetTransform()->IsRect())
      static_cast<RectTransform*>(child->GetTransform())->RefreshLayout();
  }
}

void RectTransform::RefreshLayout() {
  Adopt();
  Place();
  RefreshChildren();
}

Vec2 RectTransform::OffsetMin() const {
  Vec2 ap = AnchoredPosition();
  return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::OffsetMax() const {
  Vec2 ap = AnchoredPosition();
  return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Adopt();
  anchorMin_ = min;
  anchorMax_ = max;
  Place();
  RefreshChildren();
}

// The children need refreshing although the size stays, because the pivot shifts the rectangle's
// origin in local space.
void RectTransform::SetPivot(Vec2 v) {
  Adopt();
  pivot_ = v;
  Place();
  RefreshChildren();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  Adopt();
  sizeDelta_ = v;
  Place();
  RefreshChildren();
}

// Needs no Adopt, since the position is replaced outright, and no child refresh, since the
// rectangle in local space stays as it was.
void RectTransform::SetAnchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  Place();
}

void RectTransform::SetOffsetMin(Vec2 v) {
  Adopt();
  Vec2 d = v - OffsetMin();
  sizeDelta_ -= d;
  // Moves the lower left corner while the opposite one stays. With size 100, pivot 0.5 and
  // position 0, raising the minimum from -50 to -40 gives size 90 and position 5, so the maximum
  // is still 5 + 45 = 50.
  anchoredPosition_ += Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
  Place();
  RefreshChildren();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Adopt();
  Vec2 d = v - OffsetMax();
  sizeDelta_ += d;
  // The counterpart of SetOffsetMin: shifting by the pivot's share of the growth holds the lower
  // left corner in place.
  anchoredPosition_ += Vec2{d.x * pivot_.x, d.y * pivot_.y};
  Place();
  RefreshChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  engine::Rect pr = ParentRect();
  Vec2 sd = sizeDelta_;
  // Inverse of GetRect: a size of 180 between anchors spanning 200 needs a size delta of -20.
  if (axis == Axis::Horizontal) sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  else sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  engine::Rect r = GetRect();
  Affine2 m = WorldMatrix();
  out[0] = m.Apply({r.xMin(), r.yMin()});
  out[1] = m.Apply({r.xMin(), r.yMax()});
  out[2] = m.Apply({r.xMax(), r.yMax()});
  out[3] = m.Apply({r.xMax(), r.yMin()});
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
  GetWorldCorners(out);
  Canvas* canvas = RootCanvas();
  // Without a canvas, world units are taken as pixels and y is flipped to run down from the top:
  // on a screen 1080 high, y 100 becomes 980.
  Affine2 toScreen = canvas ? canvas->WorldToScreen() : Affine2{1, 0, 0, -1, 0, static_cast<float>(Screen::Height())};
  for (int i = 0; i < 4; ++i) out[i] = toScreen.Apply(out[i]);
}

// The upright bounds of the four corners, so a rotated rectangle gets a larger one: a square of
// side 100 turned by 45 degrees gives about 141 each way.
engine::Rect RectTransform::ScreenRect() const {
  Vec2 c[4];
  GetScreenCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::fmin(x0, c[i].x);
    x1 = std::fmax(x1, c[i].x);
    y0 = std::fmin(y0, c[i].y);
    y1 = std::fmax(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 c[4];
  GetScreenCorners(c);
  Vec2 d1 = c[2] - c[0], d2 = c[3] - c[1];
  if (std::fabs(d1.x * d2.y - d1.y * d2.x) < 1e-6f) return false;  // no area: nothing to hit
  // Inside a convex quad: the point is on the same side of all four edges.
  int sign = 0;
  // The first edge with a clear side sets the expected sign, so either winding works, including a
  // mirrored rectangle's.
  for (int i = 0; i < 4; ++i) {
    Vec2 a = c[i], b = c[(i + 1) % 4];
    float cross = (b.x - a.x) * (screen.y - a.y) - (b.y - a.y) * (screen.x - a.x);
    if (std::fabs(cross) < 1e-6f) continue;  // on the edge line: counts as inside
    int s = cross > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* root = nullptr;
  // Keeps overwriting on the way up, so the topmost canvas wins over nested ones; the search
  // includes this object itself.
  for (const GameObject* o = GetGameObject(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

void RectTransform::CopyFrom(const Transform& o) {
  Transform::CopyFrom(o);
  if (o.IsRect()) {
    const auto& r = static_cast<const RectTransform&>(o);
    anchorMin_ = r.anchorMin_;
    anchorMax_ = r.anchorMax_;
    pivot_ = r.pivot_;
    sizeDelta_ = r.sizeDelta_;
    // Asks the source through AnchoredPosition so that a move made since its last Place is copied
    // too.
    anchoredPosition_ = r.AnchoredPosition();
  } else {
    anchoredPosition_ = o.LocalPosition();  // a plain transform's position becomes the anchored one
  }
  // The placement record describes this object's position before the copy. Dropping it makes
  // AnchoredPosition return the copied value until the next Place.
  placed_ = false;
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("sizeDelta", &RectTransform::sizeDelta_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_);
}

}  // namespace engine
