#pragma once
// A circle collider around its offset. Under a non-uniform scale the radius follows the larger
// of the two scale factors, so the circle stays a circle.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  static void Describe(TypeBuilder<CircleCollider2D>& t);

protected:
  void BuildShape(const Affine2& toBody, ColliderShape& out) const override;
  Rect ComputeBounds(const Affine2& toWorld) const override;

private:
  float radius_ = 0.5f;  // units, before the transform's scale
};

}  // namespace engine
