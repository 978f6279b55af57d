/*
 * Switches the animator off on activation and lets a routine switch it back on after a random
 * wait.
 */
#include "game/enemies/AnimatorRandomEnabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/FrameAsync.h"

namespace game {

void AnimatorRandomEnabler::Awake() {
  if (!animator.WasSet()) animator = gameObject().GetComponent<engine::Animator>();
}

void AnimatorRandomEnabler::OnEnable() {
  engine::Animator* a = animator.Get();
  if (!a) return;
  a->SetEnabled(false);
  StartRoutine(EnableLaterAsync(GetRuntime()->GetRandom().Value() * delay));
}

engine::Task AnimatorRandomEnabler::EnableLaterAsync(float seconds) {
  co_await engine::FrameAsync::DelayAsync(seconds);
  // Looked up again because the animator may have been destroyed during the wait.
  if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
}

}  // namespace game
