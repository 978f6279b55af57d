/*
 * Carries the rectangle's four corners through an affine matrix, so rotation and scale are already
 * in the result. The same corners feed both the polygon handed to the shape and the axis-aligned
 * bounds.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/assets/Reflection.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

namespace {
// Corners run around the outline, as a polygon needs: size 2 x 1 at offset 0 starts at (-1, -0.5),
// then (1, -0.5), before m applies.
void Corners(Vec2 offset, Vec2 size, const Affine2& m, Vec2 out[4]) {
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  out[0] = m.Apply({offset.x - hx, offset.y - hy});
  out[1] = m.Apply({offset.x + hx, offset.y - hy});
  out[2] = m.Apply({offset.x + hx, offset.y + hy});
  out[3] = m.Apply({offset.x - hx, offset.y + hy});
}
}  // namespace

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
  t.Field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::SetSize(Vec2 size) {
  // An unchanged size returns early to avoid a needless rebuild.
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShape(const Affine2& toBody, ColliderShape& out) const {
  Vec2 c[4];
  Corners(Offset(), size_, toBody, c);
  out.AddPolygon(c, 4);
}

Rect BoxCollider2D::ComputeBounds(const Affine2& toWorld) const {
  Vec2 c[4];
  Corners(Offset(), size_, toWorld, c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
