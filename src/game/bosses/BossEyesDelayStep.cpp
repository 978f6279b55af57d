/*
 * Registers the delay step's duration for editing, with a range of 0 to 100 seconds.
 */
#include "game/bosses/BossEyesDelayStep.h"

#include "engine/assets/Reflection.h"

namespace game {

void BossEyesDelayStep::Describe(engine::TypeBuilder<BossEyesDelayStep>& t) {
  t.Field("duration", &BossEyesDelayStep::duration, 0.0f, 100.0f);
}

}  // namespace game
