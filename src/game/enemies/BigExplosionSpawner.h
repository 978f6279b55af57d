#pragma once
// Marks the destruction of explosive space objects with a large explosion: while active it listens
// to every space object's destruction and places an explosion where an explosive one was destroyed.
// An explosive object destroyed while this spawner is inactive gets none.
#include "engine/core/Event.h"
#include "game/enemies/ExplosionSpawner.h"

namespace game {

class SpaceObject;

class BigExplosionSpawner : public ExplosionSpawner {
public:
  void OnEnable() override;
  void OnDisable() override;

private:
  void OnSpaceObjectDestroyed(SpaceObject* destroyed);
  engine::Subscription deathLink_;
};

}  // namespace game
