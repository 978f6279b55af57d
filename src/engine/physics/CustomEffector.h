#pragma once
// Each physics step (FixedUpdate) pushes the first collider in `layerMask` that overlaps the
// circle at this object's position with `collider`'s radius: the force (−100, 0) is added to that
// collider's rigidbody as a continuous force. A collider without a rigidbody is skipped (nothing
// else is tried); without a circle collider or a physics world nothing happens.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;
class CircleCollider2D;

class CustomEffector : public Component {
public:
  static constexpr Vec2 kForce{-100, 0};  // N

  Ref<CircleCollider2D> collider;
  int layerMask = 0;

  void FixedUpdate() override;

  static void Describe(TypeBuilder<CustomEffector>& t);
};

}  // namespace engine
