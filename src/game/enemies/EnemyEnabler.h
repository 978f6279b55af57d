#pragma once
// Holds one enemy back for `spawnDelay` seconds of game time. The first time the enabler comes alive
// (scene load, or the first activation of its object) it switches the referenced behaviour component
// off and starts its countdown; when it runs out the component is switched on again, which runs that
// component's becoming-active logic (a forward-moving enemy starts flying then). The enemy's object
// stays active and visible throughout: only the behaviour is off.
//
// The countdown is a routine of the enabler: if the enabler's object is switched off first, the
// countdown ends and the enemy stays held for good.
//
// Scene files name the component with its type: "Enemy#ForwardMovingEnemy" (a bare object path
// would pick the object's Transform).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/assets/Reflection.h"

namespace game {

class EnemyEnabler : public engine::Component {
public:
  engine::Ref<engine::Component> enemySpaceObject;
  float spawnDelay = 0;  // s, 0..300

  static void Describe(engine::TypeBuilder<EnemyEnabler>& t) {
    t.Field("enemySpaceObject", &EnemyEnabler::enemySpaceObject)
        .Field("spawnDelay", &EnemyEnabler::spawnDelay, 0.0f, 300.0f);
  }

  void OnEnable() override;

private:
  engine::Task ReleaseAsync();
  bool initialised_ = false;
};

}  // namespace game
