/*
 * Gives all transforms the same target angle. The shorter way is chosen for each one by
 * AddRotation, so two of them may turn in opposite directions.
 */
#include "game/bosses/BossEyesRotatorToValue.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Transform.h"

namespace game {

void BossEyesRotatorToValue::Describe(engine::TypeBuilder<BossEyesRotatorToValue>& t) {
  t.Field("targetRotation", &BossEyesRotatorToValue::targetRotation, 0.0f, 360.0f);
}

void BossEyesRotatorToValue::AddRotationsToList() {
  for (const auto& ref : moveTransforms) {
    if (const engine::Transform* turned = ref.Get()) {
      AddRotation(*turned, targetRotation);
    } else {
      // Fills the slot so that later entries stay matched with their transforms.
      startRotations.push_back(0);
      targetRotations.push_back(0);
    }
  }
}

}  // namespace game
