#pragma once
// One piece of the drill boss's debris field: an ordinary enemy between throws (hit, hurt on
// contact, destroyed with the usual events and score), brought back by its controller for every
// throw whether or not it was destroyed. Init() (at the controller's Start) keeps its health and
// local position as the home values, switches it off and finds its physics body; Reactivate()
// clears the destroyed flag, restores health and the home position (z 0), stops the body and
// switches it on.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/EnemySpaceObject.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class DebrisEnemy : public EnemySpaceObject {
public:
  void Init();
  void Reactivate();

  // Run-time.
  int defaultHealth = 0;
  engine::Vec2 defaultPosition{};  // local
  engine::Ref<engine::Rigidbody2D> rigidbody;
};

}  // namespace game
