/*
 * Moves a saw between two states, with the collider's enabled flag serving as the state itself.
 * Launch detaches the saw and turns the collider on; Update then counts flight time and calls
 * ResetSaw when the saw leaves the bounds or its time is up. ResetSaw clears the timer and
 * reattaches the saw, ready for the next Launch.
 */
#include "game/combat/Saw.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tasks/FrameAsync.h"
#include "game/combat/Bounds.h"

#if __has_include("engine/anim/Animator.h")
#include "engine/anim/Animator.h"
#define NF_HAS_ANIMATOR 1
#else
#define NF_HAS_ANIMATOR 0
#endif

namespace game {

void Saw::Describe(engine::TypeBuilder<Saw>& t) {
  t.Field("rigidbody", &Saw::rigidbody)
      .Field("circleCollider", &Saw::circleCollider)
      .Field("sawLauncher", &Saw::sawLauncher)
      .Field("angularVelocity", &Saw::angularVelocity)
      .Field("maxTimeAlive", &Saw::maxTimeAlive);
#if NF_HAS_ANIMATOR
  t.Field("animator", &Saw::animator);
#endif
}

void Saw::Start() {
  if (auto* body = rigidbody.Get()) body->SetAngularVelocity(angularVelocity);
}

bool Saw::Flying() const {
  // Without a collider the saw never counts as flying, so Update neither times it nor brings it
  // back.
  const auto* collider = circleCollider.Get();
  return collider && collider->Enabled();
}

void Saw::Launch(float velocity) {
  gameObject().SetParent(nullptr, /*worldPositionStays=*/true);
  if (auto* collider = circleCollider.Get()) collider->SetEnabled(true);
  // A missing launcher falls back to the fixed up vector, so the saw still gets a direction.
  const engine::Transform* launcher = sawLauncher.Get();
  const engine::Vec2 up = launcher ? launcher->Up() : engine::Vec2::Up();
  if (auto* body = rigidbody.Get()) body->SetVelocity(up * velocity);
}

void Saw::Update() {
  if (!Flying()) return;
  timeAlive += GetRuntime()->GetTime().DeltaTime();
  if (const Bounds* bounds = Bounds::Instance(); bounds && bounds->IsOutside(transform())) ResetSaw();
  // If the bounds check has just reset the saw, timeAlive is 0, so a positive maxTimeAlive causes
  // no second reset.
  if (timeAlive > maxTimeAlive) ResetSaw();
}

void Saw::ResetSaw() {
  timeAlive = 0;
  if (auto* collider = circleCollider.Get()) collider->SetEnabled(false);
  if (auto* body = rigidbody.Get()) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(angularVelocity);
  }
#if NF_HAS_ANIMATOR
  if (auto* anim = animator.Get()) anim->Play("Spawn");
#endif
  if (engine::Transform* launcher = sawLauncher.Get()) {
    // The parent is set first, because the local position and angles that follow are relative to
    // the launcher.
    transform().SetParent(launcher, /*worldPositionStays=*/true);
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalEulerAngles({0, 0, 0});
  }
}

engine::Task Saw::IndicateGotHitAsync() { co_await engine::FrameAsync::WaitForNextFrame(); }

}  // namespace game
