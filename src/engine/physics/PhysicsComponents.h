#pragma once
// Registers the physics component types under their class names ("Rigidbody2D", "BoxCollider2D",
// "CircleCollider2D", "PolygonCollider2D", "SliderJoint2D", "ExplosionForce", "CustomEffector")
// for scene and prefab files. The colliders share the fields of Collider2D ("isTrigger",
// "offset"); rigidbodies and enums are named as in the component headers.
namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
