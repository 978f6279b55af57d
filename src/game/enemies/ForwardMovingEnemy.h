#pragma once
// An enemy that flies straight along its facing at a constant speed: its body gets the velocity when
// the enemy becomes active (so an EnemyEnabler decides when it sets off) and loses it when the
// enemy becomes inactive. The body keeps the velocity in between; there is no per-frame logic.
#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/EnemySpaceObject.h"

namespace game {

class ForwardMovingEnemy : public EnemySpaceObject {
public:
  engine::Ref<engine::Rigidbody2D> movingBody;
  float speed = 0;  // units/s

  static void Describe(engine::TypeBuilder<ForwardMovingEnemy>& t) {
    t.Field("movingBody", &ForwardMovingEnemy::movingBody).Field("speed", &ForwardMovingEnemy::speed);
  }

protected:
  void VirtualOnEnable() override;
  void VirtualOnDisable() override;
};

}  // namespace game
