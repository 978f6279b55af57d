/*
 * Connects a collider component to the physics world. Enabling it asks the world to attach it;
 * while world_ is set, changed settings trigger a rebuild there. While world_ is null, setters
 * just store their values and the touch queries answer false.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (world_) world_->RebuildCollider(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  if (world_) world_->RebuildCollider(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const { return body_ ? body_->rigidbody : nullptr; }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  // Tests the simulated fixtures, not the current transform, so a collider without fixtures
  // contains no point.
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint({worldPoint.x, worldPoint.y})) return true;
  return false;
}

Rect Collider2D::Bounds() const {
  // The matrix comes from the object's transform, so without an object the result is an empty
  // Rect.
  if (!GetGameObject()) return {};
  return ComputeBounds(transform().WorldMatrix());
}

bool Collider2D::IsTouching(const Collider2D& other) const { return world_ && world_->IsTouching(*this, other); }

bool Collider2D::IsTouchingLayers(int layerMask) const { return world_ && world_->IsTouchingLayers(*this, layerMask); }

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
  t.Field("isTrigger", &Collider2D::isTrigger_).Field("offset", &Collider2D::offset_);
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Of(GetRuntime())) w->AttachCollider(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->DetachCollider(*this, true);
}

void Collider2D::OnDestroy() {
  // Looks the world up through the runtime instead of world_, so the world is told even when
  // world_ is null.
  if (PhysicsWorld* w = PhysicsWorld::Of(GetRuntime())) w->ColliderDestroyed(*this);
}

}  // namespace engine
