/*
 * Maps the circle's centre through the matrix and scales its radius separately, for both the
 * simulated shape and the bounds.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

namespace {
// The lengths of (a, b) and (c, d) are the two axis scales, unaffected by rotation. Scales 2 and 3
// turn a radius of 0.5 into 1.5.
float ScaledRadius(float r, const Affine2& m) {
  const float sx = std::sqrt(m.a * m.a + m.b * m.b);
  const float sy = std::sqrt(m.c * m.c + m.d * m.d);
  return r * std::max(sx, sy);
}
}  // namespace

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
  t.Field("radius", &CircleCollider2D::radius_, 0.0f, 1e6f);
}

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShape(const Affine2& toBody, ColliderShape& out) const {
  out.AddCircle(toBody.Apply(Offset()), ScaledRadius(radius_, toBody));
}

Rect CircleCollider2D::ComputeBounds(const Affine2& toWorld) const {
  const Vec2 c = toWorld.Apply(Offset());
  // A negative radius would give the rectangle a negative width and height, so its magnitude is
  // used.
  const float r = std::fabs(ScaledRadius(radius_, toWorld));
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

}  // namespace engine
