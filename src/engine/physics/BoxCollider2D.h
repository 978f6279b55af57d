#pragma once
// A rectangle collider centred on its offset, scaled with the transform.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);

  static void Describe(TypeBuilder<BoxCollider2D>& t);

protected:
  void BuildShape(const Affine2& toBody, ColliderShape& out) const override;
  Rect ComputeBounds(const Affine2& toWorld) const override;

private:
  Vec2 size_{1, 1};  // units, before the transform's scale
};

}  // namespace engine
