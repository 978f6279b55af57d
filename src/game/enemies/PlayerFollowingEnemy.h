#pragma once
// An enemy that homes in on the ship: each frame it turns toward the ship and each physics step it
// pushes itself forward with the force facing × speed. The body's mass and drag (scene content)
// bound how fast it gets.
#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/EnemySpaceObject.h"

namespace game {

class Player;

class PlayerFollowingEnemy : public EnemySpaceObject {
public:
  engine::Ref<engine::Rigidbody2D> enemyBody;
  float speed = 0.5f;  // N, the constant push

  static void Describe(engine::TypeBuilder<PlayerFollowingEnemy>& t) {
    t.Field("enemyBody", &PlayerFollowingEnemy::enemyBody).Field("speed", &PlayerFollowingEnemy::speed);
  }

  // The base's material holder and signal bus, and the ship (required).
  void Inject(engine::Injector& in) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  engine::Ref<Player> player;                    // injected
  engine::Ref<engine::Transform> playerTransform;  // run-time, kept at start
};

}  // namespace game
