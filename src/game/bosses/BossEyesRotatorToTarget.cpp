/*
 * Supplies the base rotator with one start angle and one target angle per pair, worked out from
 * the positions at the time of Init.
 */
#include "game/bosses/BossEyesRotatorToTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/core/Transform.h"

namespace game {

void BossEyesRotatorToTarget::Describe(engine::TypeBuilder<BossEyesRotatorToTarget>& t) {
  t.Field("targetTransforms", &BossEyesRotatorToTarget::targetTransforms);
}

void BossEyesRotatorToTarget::AddRotationsToList() {
  const size_t n = std::min(moveTransforms.size(), targetTransforms.size());
  for (size_t k = 0; k < n; ++k) {
    const engine::Transform* turned = moveTransforms[k].Get();
    const engine::Transform* target = targetTransforms[k].Get();
    if (turned == nullptr || target == nullptr) {
      // Keeps the pairing by index: a missing entry turns nowhere.
      startRotations.push_back(0);
      targetRotations.push_back(0);
      continue;
    }
    const engine::Vec3 from = turned->Position(), to = target->Position();
    // atan2 measures from the x axis in radians; the factor converts to degrees and the 90 taken
    // off makes the up axis do the pointing. A target straight above gives 90 - 90 = 0, one
    // straight to the right gives -90, which is normalised to 270.
    AddRotation(*turned, std::atan2(to.y - from.y, to.x - from.x) * 57.29578f - 90.0f);
  }
}

}  // namespace game
