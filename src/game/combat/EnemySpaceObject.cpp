/*
 * Brings two sources of damage together: the global bullet event, filtered down to this enemy's
 * own object, and the physics callbacks, which all pass through CheckContact to CollidedWith. Both
 * end in TakeDamage.
 */
#include "game/combat/EnemySpaceObject.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMaskExtension.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/combat/Bullet.h"

namespace game {

void EnemySpaceObject::Describe(engine::TypeBuilder<EnemySpaceObject>& t) {
  t.Field("collideWith", &EnemySpaceObject::collideWith).Field("coinsToDrop", &EnemySpaceObject::coinsToDrop);
}

void EnemySpaceObject::OnEnable() {
  bulletHit_ = Bullet::OnBulletCollided.Subscribe([this](Bullet* b, engine::GameObject* hit) { OnBulletCollided(b, hit); });
  VirtualOnEnable();
}

void EnemySpaceObject::OnDisable() {
  // Unsubscribes before the hook, so derived clean-up code runs with bullet hits already cut off.
  bulletHit_.Reset();
  VirtualOnDisable();
}

void EnemySpaceObject::OnBulletCollided(Bullet*, engine::GameObject* hit) {
  // Every enabled enemy hears every bullet hit. The reported object is the one holding the rigid
  // body, so a hit on a child collider counts for the body's owner.
  if (hit != GetGameObject()) return;
  StartHitFlash();
  TakeDamage();
}

void EnemySpaceObject::OnCollisionEnter2D(engine::Collision2D& collision) { CheckContact(collision.gameObject()); }
void EnemySpaceObject::OnCollisionStay2D(engine::Collision2D& collision) { CheckContact(collision.gameObject()); }
void EnemySpaceObject::OnTriggerStay2D(engine::Collider2D& other) { CheckContact(other.GetGameObject()); }

void EnemySpaceObject::CheckContact(engine::GameObject* other) {
  if (!other) return;
  if (!engine::LayerMaskExtension::Contains(collideWith, other->Layer())) return;
  if (!other->ActiveInHierarchy()) return;
  CollidedWith(other);
}

void EnemySpaceObject::CollidedWith(engine::GameObject* other) {
  OnEnemyCollided.Raise(this, other);
  // Checked after the event because a listener may have deactivated this enemy; the flash is then
  // skipped, but the damage still counts.
  if (GetGameObject() && gameObject().ActiveInHierarchy()) StartHitFlash();
  TakeDamage();
}

}  // namespace game
