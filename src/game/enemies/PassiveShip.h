#pragma once
// An enemy ship with no behaviour of its own: it is hit, loses health and is destroyed like any
// enemy. `shipBody` is kept for the scene's physics set-up; nothing reads it.
#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/EnemySpaceObject.h"

namespace game {

class PassiveShip : public EnemySpaceObject {
public:
  engine::Ref<engine::Rigidbody2D> shipBody;

  static void Describe(engine::TypeBuilder<PassiveShip>& t) { t.Field("shipBody", &PassiveShip::shipBody); }
};

}  // namespace game
