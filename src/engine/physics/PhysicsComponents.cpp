/*
 * Binds the physics component types to the strings that name them in asset data, in one call on
 * the given registry.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/CustomEffector.h"
#include "engine/physics/ExplosionForce.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SliderJoint2D.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& r) {
  r.Register<Rigidbody2D>("Rigidbody2D");
  // Collider2D is passed as a second type because the three colliders share the fields it
  // declares.
  r.Register<BoxCollider2D, Collider2D>("BoxCollider2D");
  r.Register<CircleCollider2D, Collider2D>("CircleCollider2D");
  r.Register<PolygonCollider2D, Collider2D>("PolygonCollider2D");
  r.Register<SliderJoint2D>("SliderJoint2D");
  r.Register<ExplosionForce>("ExplosionForce");
  r.Register<CustomEffector>("CustomEffector");
}

}  // namespace engine
