/*
 * Applies a constant push to one overlapping collider per physics step, found through the world
 * that serves this object's runtime.
 */
#include "engine/physics/CustomEffector.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void CustomEffector::Describe(TypeBuilder<CustomEffector>& t) {
  t.Field("collider", &CustomEffector::collider).Field("layerMask", &CustomEffector::layerMask);
}

void CustomEffector::FixedUpdate() {
  CircleCollider2D* circle = collider.Get();
  PhysicsWorld* world = PhysicsWorld::Of(GetRuntime());
  if (!circle || !world) return;
  // With several overlaps OverlapCircle returns the collider with the lowest instance id, so the
  // same one is pushed for as long as it stays.
  Collider2D* hit = world->OverlapCircle(transform().Position(), circle->Radius(), layerMask);
  if (!hit) return;
  if (Rigidbody2D* body = hit->AttachedRigidbody()) body->AddForce(kForce, ForceMode2D::Force);
}

}  // namespace engine
