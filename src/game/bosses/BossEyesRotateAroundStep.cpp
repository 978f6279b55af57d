/*
 * Turns a set of rotors about a pivot a fixed angle at a time, while a separate clock in game
 * seconds decides when the step ends.
 */
#include "game/bosses/BossEyesRotateAroundStep.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Transform.h"

namespace game {

void BossEyesRotateAroundStep::Describe(engine::TypeBuilder<BossEyesRotateAroundStep>& t) {
  t.Field("rotateAroundTransform", &BossEyesRotateAroundStep::rotateAroundTransform)
      .Field("rotors", &BossEyesRotateAroundStep::rotors)
      .Field("speed", &BossEyesRotateAroundStep::speed, -10.0f, 10.0f)
      .Field("duration", &BossEyesRotateAroundStep::duration, 0.0f, 10.0f);
}

void BossEyesRotateAroundStep::CustomUpdate() {
  // Counted before the pivot check, so a step without a pivot still comes to its end.
  currentDuration += DeltaTime();
  const engine::Transform* pivotTransform = rotateAroundTransform.Get();
  if (pivotTransform == nullptr) return;
  const engine::Vec2 pivot = pivotTransform->Position();
  for (const auto& ref : rotors) {
    engine::Transform* rotor = ref.Get();
    if (rotor == nullptr) continue;
    const engine::Vec3 p = rotor->Position();
    // Only the offset from the pivot is rotated, so the rotor keeps its distance from it.
    const engine::Vec2 turned = pivot + (engine::Vec2(p) - pivot).Rotated(speed);
    rotor->SetPosition({turned.x, turned.y, p.z});
    // The same angle is added to the orientation, so the rotor keeps the same side towards the
    // pivot.
    rotor->SetRotation(rotor->Rotation() + speed);
  }
}

}  // namespace game
