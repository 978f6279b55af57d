/*
 * Moves an object between two points fixed when Move() is called. Move() records both points and
 * starts the clock, and Update() then places the object each frame until the curve's value reaches
 * 1.
 */
#include "game/economy/TransformMover.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace game {

void TransformMover::Describe(engine::TypeBuilder<TransformMover> &t) {
  t.Field("moveTransform", &TransformMover::moveTransform)
      .Field("targetTransform", &TransformMover::targetTransform)
      .Field("duration", &TransformMover::duration)
      .Field("movementSpeedCurve", &TransformMover::movementSpeedCurve);
}

void TransformMover::Move() {
  engine::Transform *moving = moveTransform.Get();
  engine::Transform *target = targetTransform.Get();
  // Returning here leaves a move already under way untouched.
  if (moving == nullptr || target == nullptr) return;
  const engine::Vec3 from = moving->Position();
  const engine::Vec3 to = target->Position();
  startPosition = {from.x, from.y};
  endPosition = {to.x, to.y};
  currentDuration = 0;
  // Written as a negation so that a NaN duration also ends here; Update() can then divide by it.
  if (!(duration > 0)) {
    Place(*moving, 1);
    isRunning = false;
    return;
  }
  isRunning = true;
}

void TransformMover::Update() {
  if (!isRunning) return;
  engine::Transform *moving = moveTransform.Get();
  if (moving == nullptr) {
    isRunning = false;
    return;
  }
  currentDuration += GetRuntime()->GetTime().DeltaTime();
  const float progress = movementSpeedCurve.Evaluate(currentDuration / duration);
  Place(*moving, progress);
  // Tests the unclamped curve value: a curve that reaches 1.2 at 0.8 of the time ends the move
  // there, with Place() holding the object on the end point.
  if (progress >= 1) isRunning = false;
}

void TransformMover::Place(engine::Transform &moving, float progress) {
  const float p = engine::math::Clamp01(progress);
  const engine::Vec2 at = startPosition + (endPosition - startPosition) * p;
  moving.SetPosition({at.x, at.y, 0});
}

}  // namespace game
