#pragma once
// A meteor: at Start its body is set flying along its facing at `speed` and given one push of spin
// (torque maxRotationSpeed × r, r uniform in [0, 1], continuous-force mode for that step). It is
// shot, hurts on contact and is destroyed like any enemy; its destruction runs once: the ordinary
// destruction first (notifications, coins, score, object off), then the class-wide
// OnMeteorDestroyed, which the broken-meteor spawner answers with the pieces.
#include "engine/assets/Reflection.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/EnemySpaceObject.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Meteor : public EnemySpaceObject {
public:
  engine::Ref<engine::Rigidbody2D> meteorBody;
  float speed = 0;             // units/s
  float maxRotationSpeed = 5;  // N·m of the one spin push

  static void Describe(engine::TypeBuilder<Meteor>& t);

  engine::Rigidbody2D* GetBody() const { return meteorBody.Get(); }

  void Start() override;
  void Destroy() override;

  // Raised after a meteor's destruction, once per meteor.
  static inline engine::Event<Meteor*> OnMeteorDestroyed;
};

}  // namespace game
