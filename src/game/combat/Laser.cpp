/*
 * Forwards each trigger entry to one static event shared by all lasers, so a listener hears every
 * beam.
 */
#include "game/combat/Laser.h"

#include "engine/assets/Reflection.h"
#include "engine/physics/Collider2D.h"

namespace game {

void Laser::Describe(engine::TypeBuilder<Laser>&) {}

void Laser::OnTriggerEnter2D(engine::Collider2D& other) { OnLaserHit.Raise(this, other.GetGameObject()); }

}  // namespace game
