#pragma once
// One bullet, the player's or an enemy's. A bullet is a pooled copy of its gun's template and is in
// one of three states: parked in the pool (inactive), in flight (active, listed by the
// BulletController), or hit (inactive and Collided(), still listed until the controller's next
// update returns it to its pool). Bullets are never deleted during play.
//
// Hit rule: when another collider enters the bullet's trigger area, and that collider's layer is in
// `collideWith`, its object is active, it has a rigid body attached, and the bullet has not hit yet,
// the bullet raises OnBulletCollided with itself and the object of that rigid body, marks itself
// Collided() and deactivates. So a bullet hits at most one object, and colliders without a rigid
// body are passed through.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
template <class T>
class TypeBuilder;
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Bullet : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<Bullet>& t);

  bool Collided() const { return collided; }

  // Called by the BulletController only.
  // Clears Collided(), activates the bullet and gives it the gun's world position and rotation.
  void Activate(const engine::Transform& gunTransform);
  void Deactivate();
  // Moves the bullet along its own up axis by velocityY x deltaTime.
  void Move(float deltaTime);

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // The bullet and the object carrying the rigid body it hit.
  static inline engine::Event<Bullet*, engine::GameObject*> OnBulletCollided;

  // Editor-set.
  float velocityY = 10;  // units/s along the bullet's own up axis (-20 to 20)
  int collideWith = 0;   // layer mask of the colliders it hits

private:
  bool collided = false;
};

}  // namespace game
