/*
 * Hands a meteor's flight to its physics body once at start, with no steering per frame, and
 * guards its destruction against repeats.
 */
#include "game/enemies/Meteor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void Meteor::Describe(engine::TypeBuilder<Meteor>& t) {
  t.Field("meteorBody", &Meteor::meteorBody)
      .Field("speed", &Meteor::speed)
      .Field("maxRotationSpeed", &Meteor::maxRotationSpeed);
}

void Meteor::Start() {
  engine::Rigidbody2D* body = meteorBody.Get();
  if (!body) return;
  body->SetVelocity(transform().Up() * speed);
  body->AddTorque(maxRotationSpeed * GetRuntime()->GetRandom().Value(), engine::ForceMode2D::Force);
}

void Meteor::Destroy() {
  // When the flag is already set, neither the base destruction nor the event runs again.
  if (isDestroyed) return;
  EnemySpaceObject::Destroy();
  OnMeteorDestroyed.Raise(this);
}

}  // namespace game
