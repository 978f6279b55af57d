#pragma once
// Every enemy, boss, boss part, meteor, debris and enemy projectile with hit points.
//
// Hits it takes: a bullet reported on its own object (Bullet::OnBulletCollided) flashes it and
// costs one point; so does each contact it makes (CollidedWith). Lasers and binding lines never
// hurt enemies.
//
// Contacts: on a collision's first step, on every step while a collision lasts, and on every step
// while another collider stays in one of its trigger areas (the first step of a trigger overlap is
// not handled on its own), the other object is checked: when its layer is in `collideWith` and it
// is active, CollidedWith(other) reports the contact to the player's side (OnEnemyCollided) and
// costs this enemy one point. A lasting contact therefore costs one point and one report per
// physics step.
//
// Subscriptions follow activation: OnEnable joins Bullet::OnBulletCollided and then calls
// VirtualOnEnable(); OnDisable leaves it and then calls VirtualOnDisable(). Kinds derived from this
// class put their activation work in those two hooks and leave OnEnable/OnDisable alone.
#include "engine/core/Event.h"
#include "game/combat/SpaceObject.h"

namespace engine {
class GameObject;
class Collider2D;
class Collision2D;
}  // namespace engine

namespace game {

class Bullet;

class EnemySpaceObject : public SpaceObject {
public:
  static void Describe(engine::TypeBuilder<EnemySpaceObject>& t);

  int CoinsToDrop() const { return coinsToDrop; }

  // Raises OnEnemyCollided(this, other); flashes when this enemy's object is active; TakeDamage().
  void CollidedWith(engine::GameObject* other);

  // The enemy that made contact and the object it touched.
  static inline engine::Event<EnemySpaceObject*, engine::GameObject*> OnEnemyCollided;

  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;
  void OnCollisionStay2D(engine::Collision2D& collision) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  // Editor-set.
  int collideWith = 0;   // layer mask: whom this enemy hurts, and is hurt by, on contact
  int coinsToDrop = 0;   // magnetic coins released on destruction

protected:
  virtual void VirtualOnEnable() {}
  virtual void VirtualOnDisable() {}
  // A bullet reported `hit`: flash and TakeDamage() when it is this enemy's own object.
  virtual void OnBulletCollided(Bullet* bullet, engine::GameObject* hit);

private:
  void CheckContact(engine::GameObject* other);

  engine::Subscription bulletHit_;
};

}  // namespace game
