/*
 * Hands the target's position to the boss mover once per activation; the mover does the gliding in
 * its own Update.
 */
#include "game/bosses/BossEyesMoveTriggerStep.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Transform.h"
#include "game/bosses/BossMover.h"

namespace game {

void BossEyesMoveTriggerStep::Describe(engine::TypeBuilder<BossEyesMoveTriggerStep>& t) {
  t.Field("bossMover", &BossEyesMoveTriggerStep::bossMover)
      .Field("targetTransform", &BossEyesMoveTriggerStep::targetTransform);
}

void BossEyesMoveTriggerStep::ActivateStep() {
  BossMover* mover = bossMover.Get();
  const engine::Transform* target = targetTransform.Get();
  // With either reference missing no glide starts, and the step still passes.
  if (mover != nullptr && target != nullptr) mover->MoveToNewPosition(target->Position());
}

}  // namespace game
