#pragma once
// Makes an object wander about its rest point: it eases from where it is to a random point within
// maxDistance on each axis (local coordinates) by easingCurve over elapsed seconds, and picks the
// next point once it is there (within a squared distance of 1e-10). The first point is picked at
// Start.
#include "engine/assets/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class MovingDronePosition : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<MovingDronePosition>& t);
  void Start() override;
  void Update() override;

  engine::Vec3 RandomEndPosition() const { return randomEndPosition; }

  // Editor-set.
  float maxDistance = 0.2f;  // 0 to 0.5
  engine::AnimationCurve easingCurve = engine::AnimationCurve::EaseInOut(0, 0, 1.5f, 1);

private:
  void ChooseNewTarget();
  float SignedDraw();

  engine::Vec3 startPosition;
  engine::Vec3 randomEndPosition;
  float currentDuration = 0;
};

}  // namespace game
