/*
 * Runs the launch as one routine spread over several frames; an empty dock, animator or body
 * reference is skipped without stopping the remaining steps.
 */
#include "game/enemies/PrototypeShootDrill.h"

#include "engine/tasks/FrameAsync.h"

namespace game {

void PrototypeShootDrill::OnEnable() { StartRoutine(ShootAsync()); }

engine::Task PrototypeShootDrill::ShootAsync() {
  co_await engine::FrameAsync::DelayAsync(kLaunchDelay);
  for (const engine::Ref<engine::GameObject>& dock : docks)
    if (engine::GameObject* d = dock.Get()) d->SetActive(false);
  co_await engine::FrameAsync::WaitForNextFrame();
  co_await engine::FrameAsync::WaitForNextFrame();
  if (engine::Animator* a = animator.Get()) a->Play(kEmptyState);
  co_await engine::FrameAsync::WaitForNextFrame();
  // Sets the velocity outright, with x at 0, instead of adding to earlier motion.
  if (engine::Rigidbody2D* body = drillRigidbody.Get()) body->SetVelocity({0, initialVelocity});
}

}  // namespace game
