/*
 * Records a piece's home state once and restores it for each throw; Init must come first, or
 * Reactivate would set health to 0.
 */
#include "game/bosses/DebrisEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void DebrisEnemy::Init() {
  defaultHealth = hp;
  defaultPosition = transform().LocalPosition();
  gameObject().SetActive(false);
  rigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
}

void DebrisEnemy::Reactivate() {
  isDestroyed = false;
  hp = defaultHealth;
  transform().SetLocalPosition({defaultPosition.x, defaultPosition.y, 0});
  if (engine::Rigidbody2D* body = rigidbody.Get()) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
  // Switched on last, so the piece appears already restored and at rest.
  gameObject().SetActive(true);
}

}  // namespace game
