/*
 * Supplies boss steps with frame time, so their timers stand still without a runtime.
 */
#include "game/bosses/BossStep.h"

#include "engine/core/Runtime.h"

namespace game {

float BossStep::DeltaTime() const {
  const engine::Runtime* rt = GetRuntime();
  return rt != nullptr ? rt->GetTime().DeltaTime() : 0.0f;
}

}  // namespace game
