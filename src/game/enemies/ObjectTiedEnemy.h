#pragma once
// An enemy part whose destruction also switches another object off (a shield, a connector); the
// parts of a LastDestructableEnemy are of this kind. HitEnemy() costs one hit point without a flash.
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/EnemySpaceObject.h"

namespace game {

class ObjectTiedEnemy : public EnemySpaceObject {
public:
  engine::Ref<engine::GameObject> objectToDeactivate;

  static void Describe(engine::TypeBuilder<ObjectTiedEnemy>& t) {
    t.Field("objectToDeactivate", &ObjectTiedEnemy::objectToDeactivate);
  }

  void HitEnemy() { TakeDamage(); }
  // The base destruction first (its notifications see the tied object still on), then the tied
  // object goes off.
  void Destroy() override;
};

}  // namespace game
