/*
 * Holds a subscription to the shared destruction event from enable to disable, and turns
 * notifications about explosive objects into explosions through the base class.
 */
#include "game/enemies/BigExplosionSpawner.h"

#include "engine/core/Transform.h"
#include "game/combat/SpaceObject.h"

namespace game {

void BigExplosionSpawner::OnEnable() {
  deathLink_ = SpaceObject::OnSpaceObjectDestroyed.Subscribe([this](SpaceObject* o) { OnSpaceObjectDestroyed(o); });
}

void BigExplosionSpawner::OnDisable() { deathLink_.Reset(); }

void BigExplosionSpawner::OnSpaceObjectDestroyed(SpaceObject* destroyed) {
  if (destroyed && destroyed->IsExplosive()) AddExplosionAtPosition(destroyed->transform().Position());
}

}  // namespace game
