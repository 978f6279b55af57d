/*
 * Enabling hides the children and starts a delayed routine that shows them; disabling cancels it.
 */
#include "game/enemies/ChildObjectEnabler.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/FrameAsync.h"

namespace game {

void ChildObjectEnabler::OnEnable() {
  SetChildrenActive(false);
  StartRoutine(EnableChildrenAsync());
}

// Otherwise a countdown from an earlier activation could show the children too early after a quick
// re-enable.
void ChildObjectEnabler::OnDisable() { StopAllRoutines(); }

engine::Task ChildObjectEnabler::EnableChildrenAsync() {
  co_await engine::FrameAsync::DelayAsync(delay);
  SetChildrenActive(true);
}

void ChildObjectEnabler::SetChildrenActive(bool active) {
  engine::GameObject& self = gameObject();
  for (size_t i = 0; i < self.ChildCount(); ++i) self.Child(i)->SetActive(active);
}

}  // namespace game
