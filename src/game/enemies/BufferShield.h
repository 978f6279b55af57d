#pragma once
// Ties a buffer to the enemy it shields. From Start it listens to the shielded object's
// OnThisDestroyed and destroys the buffer (BufferEnemy::DestroyBuffer) when it fires; each frame
// the shield's transform, when one is set, is moved onto the shielded object. The shield is
// usually a bubble under the buffer's own object, so it goes when the buffer is shot down, and the
// buffer goes when what it shields is destroyed.
//
// The listening lasts as long as this component (it is not tied to activation): a buffer parked
// with its group still goes when its charge is destroyed.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/SpaceObject.h"
#include "game/enemies/BufferEnemy.h"

namespace engine {
class Transform;
}

namespace game {

class BufferShield : public engine::Component {
public:
  engine::Ref<SpaceObject> spaceObject;  // the shielded object
  engine::Ref<engine::Transform> shield;
  engine::Ref<BufferEnemy> buffer;

  static void Describe(engine::TypeBuilder<BufferShield>& t) {
    t.Field("spaceObject", &BufferShield::spaceObject)
        .Field("shield", &BufferShield::shield)
        .Field("buffer", &BufferShield::buffer);
  }

  void Start() override;
  void Update() override;

private:
  engine::Subscription shieldedDestroyed_;
};

}  // namespace game
