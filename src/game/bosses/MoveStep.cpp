/*
 * Moves a transform along a line whose start is recorded on activation and whose end is read anew
 * each frame.
 */
#include "game/bosses/MoveStep.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Transform.h"

namespace game {

void MoveStep::Describe(engine::TypeBuilder<MoveStep>& t) {
  t.Field("duration", &MoveStep::duration, 0.0f, 20.0f)
      .Field("moveTransform", &MoveStep::moveTransform)
      .Field("targetTransform", &MoveStep::targetTransform)
      .Field("movementSpeedCurve", &MoveStep::movementSpeedCurve);
}

void MoveStep::ActivateStep() {
  progress = 0;
  if (const engine::Transform* moved = moveTransform.Get()) startPosition = moved->Position();
}

void MoveStep::CustomUpdate() {
  // Advanced before the null check, so a step without its transforms still finishes on time. With
  // duration 2 and 0.5 s frames it grows by 0.25 and reaches 1 on the fourth.
  progress = duration > 0 ? progress + DeltaTime() / duration : 1.0f;
  engine::Transform* moved = moveTransform.Get();
  const engine::Transform* target = targetTransform.Get();
  if (moved == nullptr || target == nullptr) return;
  // Progress may pass 1 on the last frame; the clamp applies to the curve's result.
  const float t = engine::math::Clamp01(movementSpeedCurve.Evaluate(progress));
  const engine::Vec2 p = startPosition + (engine::Vec2(target->Position()) - startPosition) * t;
  moved->SetPosition({p.x, p.y, 0});
}

}  // namespace game
