/*
 * Start launches a single delayed routine, which then deactivates the whole object, not just its
 * picture.
 */
#include "game/enemies/MeteorShowerIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/FrameAsync.h"

namespace game {

void MeteorShowerIndicator::Start() { StartRoutine(HideAsync()); }

engine::Task MeteorShowerIndicator::HideAsync() {
  co_await engine::FrameAsync::DelayAsync(hideAfter);
  gameObject().SetActive(false);
}

}  // namespace game
