#pragma once
// Glides the boss between anchor points. A glide starts from where the moved transform is and runs
// `duration` seconds of game time along `movementSpeedCurve` (elapsed share -> travelled share,
// clamped to 0..1); a duration of 0 or less arrives at once (the curve read at 1). Each frame the
// position is written in world space with z = 0; after a glide has ended it keeps being written at
// the glide's end (until the next glide starts), so nothing else can move the boss meanwhile. A
// glide to where the transform already is does nothing. At Start it glides to the centre anchor.
#include "engine/assets/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

namespace game {

class BossMover : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<BossMover>& t);

  void Start() override;
  void Update() override;

  // Glides to the anchor's current world position (nothing when the anchor is unset).
  void MoveToLeft();
  void MoveToRight();
  void MoveToCenter();
  void MoveToNewPosition(engine::Vec2 endPosition);

  // Editor-set.
  engine::Ref<engine::Transform> moveTransform;
  engine::Ref<engine::Transform> leftTransform;
  engine::Ref<engine::Transform> rightTransform;
  engine::Ref<engine::Transform> centerTransform;
  float duration = 1;  // s per glide
  engine::AnimationCurve movementSpeedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  // Run-time.
  float currentDuration = 0;  // s into the glide
  engine::Vec2 startPosition{};
  engine::Vec2 endPosition{};

private:
  void MoveTo(const engine::Ref<engine::Transform>& anchor);
};

}  // namespace game
