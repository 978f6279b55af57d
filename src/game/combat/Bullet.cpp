/*
 * Carries a bullet through one flight: Activate resets and places it, Move advances it by its
 * transform, and the first accepted trigger contact reports the hit and ends the flight. The
 * collided flag links that contact to the controller, which does the actual return to the pool.
 */
#include "game/combat/Bullet.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMaskExtension.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void Bullet::Describe(engine::TypeBuilder<Bullet>& t) {
  t.Field("velocityY", &Bullet::velocityY, -20.0f, 20.0f).Field("collideWith", &Bullet::collideWith);
}

void Bullet::Activate(const engine::Transform& gunTransform) {
  // Pooled bullets are reused; a flag left from the last flight would get this one retired at the
  // next update.
  collided = false;
  // Placed before it wakes, so its collider never appears at the parking place.
  transform().SetPosition(gunTransform.Position());
  transform().SetRotation(gunTransform.Rotation());
  gameObject().SetActive(true);
}

void Bullet::Deactivate() { gameObject().SetActive(false); }

void Bullet::Move(float deltaTime) {
  engine::Transform& t = transform();
  // At velocityY 10 a 0.02 s frame moves it 0.2 units; a negative velocity flies against the up
  // axis.
  const engine::Vec2 step = t.Up() * (velocityY * deltaTime);
  t.SetPosition(t.Position() + engine::Vec3(step));
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
  if (collided) return;
  engine::GameObject* otherObject = other.GetGameObject();
  if (!otherObject || !engine::LayerMaskExtension::Contains(collideWith, otherObject->Layer())) return;
  if (!otherObject->ActiveInHierarchy()) return;
  engine::Rigidbody2D* body = other.AttachedRigidbody();
  if (!body) return;
  OnBulletCollided.Raise(this, body->GetGameObject());
  // Tells the controller to retire the bullet. Deactivating alone would leave it listed and still
  // being moved.
  collided = true;
  Deactivate();
}

}  // namespace game
