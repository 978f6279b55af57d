#pragma once
// What OnCollisionEnter2D / Stay2D / Exit2D receive. Built on the stack for each delivery and
// valid only for the duration of the callback: keep a Ref to anything needed later.
//
// Naming follows the receiver's point of view: `collider` is the collider that was touched (the
// other object's), `otherCollider` is the receiver's own collider. Exit deliveries carry no
// contact points.
#include <array>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

class Collision2D {
public:
  static constexpr int kMaxContacts = 8;

  Collider2D* collider = nullptr;          // the touched collider
  Collider2D* otherCollider = nullptr;     // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;        // attached to `collider`, or null
  Rigidbody2D* otherRigidbody = nullptr;   // attached to `otherCollider`, or null
  Vec2 relativeVelocity;                   // velocity of `collider`'s body minus the receiver's, units/s
  int contactCount = 0;
  std::array<ContactPoint2D, kMaxContacts> contacts{};

  // The touched object (the one carrying `collider`).
  GameObject* gameObject() const;
  Transform* transform() const;
  const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
