/*
 * Init takes over a meteor's place and motion, then triggers the push; Update retires the pieces
 * one by one and finally the whole object.
 */
#include "game/enemies/BrokenMeteor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ExplosionForce.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/Bounds.h"
#include "game/enemies/Meteor.h"

namespace game {

void BrokenMeteor::Describe(engine::TypeBuilder<BrokenMeteor>& t) {
  t.Field("meteorParts", &BrokenMeteor::meteorParts).Field("explosionForce", &BrokenMeteor::explosionForce);
}

void BrokenMeteor::Init(Meteor& meteor) {
  // Placed before it wakes, so no piece appears for a step where the pool parked it.
  const engine::Transform& from = meteor.transform();
  transform().SetPosition(from.Position());
  transform().SetRotation(from.Rotation());
  gameObject().SetActive(true);
  const engine::Rigidbody2D* body = meteor.GetBody();
  // A meteor without a body leaves its pieces at rest, moved only by the push.
  const engine::Vec2 velocity = body ? body->Velocity() : engine::Vec2::Zero();
  for (const engine::Ref<engine::Rigidbody2D>& ref : meteorParts)
    if (engine::Rigidbody2D* piece = ref.Get()) piece->SetVelocity(velocity);
  // Must follow the velocity loop, since setting a velocity afterwards would overwrite the push.
  if (engine::ExplosionForce* force = explosionForce.Get()) {
    force->SetEnabled(false);  // a second Init pushes again
    force->SetEnabled(true);
  }
}

void BrokenMeteor::Update() {
  const Bounds* view = Bounds::Instance();
  bool anyLeft = false;
  for (const engine::Ref<engine::Rigidbody2D>& ref : meteorParts) {
    engine::Rigidbody2D* piece = ref.Get();
    if (!piece || !piece->gameObject().ActiveSelf()) continue;
    // Without a Bounds instance no piece is retired for leaving the view.
    if (view && view->IsOutside(piece->transform())) {
      piece->gameObject().SetActive(false);
      continue;
    }
    anyLeft = true;
  }
  // Destroyed and inactive pieces do not count, so an empty part list switches the object off at
  // its first Update.
  if (!anyLeft) gameObject().SetActive(false);
}

}  // namespace game
