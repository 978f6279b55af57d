/*
 * Sets the body's velocity on enable and clears it on disable.
 */
#include "game/enemies/ForwardMovingEnemy.h"

#include "engine/core/Transform.h"

namespace game {

void ForwardMovingEnemy::VirtualOnEnable() {
  // Up is read only at this moment; turning the object later does not redirect the velocity set
  // here.
  if (engine::Rigidbody2D* body = movingBody.Get()) body->SetVelocity(transform().Up() * speed);
}

void ForwardMovingEnemy::VirtualOnDisable() {
  if (engine::Rigidbody2D* body = movingBody.Get()) body->SetVelocity(engine::Vec2::Zero());
}

}  // namespace game
