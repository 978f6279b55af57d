#pragma once
// Removes an enemy's whole object for good a moment after its space object is destroyed, optionally
// with an explosion where this component sits. It must sit on an object that stays active when the
// watched space object switches itself off (a parent of it, for instance): the countdown is a
// routine of this component and would end with its object.
//
// While active it listens to the watched object's OnThisDestroyed; on it: wait
// delayBeforeDestroying seconds of game time, ask the level's ExplosionSpawner for an explosion at
// this object's world position when isExploding, then destroy this component's object.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/SpaceObject.h"
#include "game/enemies/ExplosionSpawner.h"

namespace game {

class OnDeathDestroyer : public engine::Component {
public:
  engine::Ref<SpaceObject> spaceObject;
  float delayBeforeDestroying = 0;  // s
  bool isExploding = false;

  static void Describe(engine::TypeBuilder<OnDeathDestroyer>& t) {
    t.Field("spaceObject", &OnDeathDestroyer::spaceObject)
        .Field("delayBeforeDestroying", &OnDeathDestroyer::delayBeforeDestroying)
        .Field("isExploding", &OnDeathDestroyer::isExploding);
  }

  // Takes the game scene's ExplosionSpawner when it is bound.
  void Inject(engine::Injector& in) override;

  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<ExplosionSpawner> explosionSpawner;  // injected

private:
  engine::Task DestroyAsync();
  engine::Subscription deathLink_;
};

}  // namespace game
