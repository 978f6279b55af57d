/*
 * Forwards activation and frame time to rotator components, which hold the angles and the
 * progress. The first entry alone decides when the step ends, so the order of the array matters.
 */
#include "game/bosses/BossEyesRotationStep.h"

#include "engine/assets/Reflection.h"
#include "game/bosses/BossEyesRotator.h"

namespace game {

void BossEyesRotationStep::Describe(engine::TypeBuilder<BossEyesRotationStep>& t) {
  t.Field("bossEyesRotators", &BossEyesRotationStep::bossEyesRotators);
}

void BossEyesRotationStep::ActivateStep() {
  for (const auto& ref : bossEyesRotators)
    if (BossEyesRotator* r = ref.Get()) r->Init();
}

void BossEyesRotationStep::CustomUpdate() {
  const float dt = DeltaTime();
  for (const auto& ref : bossEyesRotators)
    if (BossEyesRotator* r = ref.Get()) r->CustomUpdate(dt);
}

bool BossEyesRotationStep::IsFinished() {
  if (bossEyesRotators.empty()) return true;
  const BossEyesRotator* first = bossEyesRotators.front().Get();
  // A first rotator that is gone counts as finished; otherwise the cycle would wait for it for
  // ever.
  return first == nullptr || first->IsFinished();
}

}  // namespace game
