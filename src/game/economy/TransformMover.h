#pragma once
// Carries one object to another's position along a speed curve (the level-end
// fly-out uses two: to the centre of the view, then out of space).
//
// A move: Move() remembers where the moving object is and where the target is
// now (x and y; the target may move on, the end point does not), then every
// frame the object sits at start + (end - start) x curve(elapsed / duration),
// with the curve's value clamped to 0..1 for the placement and z = 0. The move
// ends in the first frame the curve reaches 1, not when the time reaches
// `duration`: a curve that never reaches 1 keeps the mover running (and the
// object at its last clamped place). A duration of 0 or less has no time to
// spread the move over: the object is put on the end point at once and the move
// is over.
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

class TransformMover : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<TransformMover> &t);

  // Does nothing when either object is missing.
  void Move();
  void Update() override;

  float Duration() const { return duration; }
  bool IsRunning() const { return isRunning; }
  float CurrentDuration() const { return currentDuration; }

  // Editor-set.
  engine::Ref<engine::Transform> moveTransform;
  engine::Ref<engine::Transform> targetTransform;
  float duration = 1;                                                                      // s of game time
  engine::AnimationCurve movementSpeedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);  // time fraction -> progress

private:
  void Place(engine::Transform &moving, float progress);

  float currentDuration = 0;
  bool isRunning = false;
  engine::Vec2 startPosition;
  engine::Vec2 endPosition;
};

}  // namespace game
