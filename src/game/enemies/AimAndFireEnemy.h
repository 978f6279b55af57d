#pragma once
// An enemy that hovers in, aiming at the ship, and then lunges at it. While aiming (timeAiming not
// yet below 0) every physics step gives its body the velocity facing × initialVelocity, counts the
// aiming budget down and turns the enemy toward the ship; in the step the budget drops below 0 it
// adds the force facing × force once, and from then on it is launched for good and does nothing.
//
// The countdown trap, kept on purpose: each step takes (step length ÷ remaining budget) off, not the
// step length, so the countdown speeds up as it nears zero and a start value T lasts about T²/2
// seconds (2 → about 2 s, 1 → about 0.5 s). A start value of 0 aims for a single step (the division
// gives -inf) and lunges in it; a negative start value never aims and never lunges.
#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/EnemySpaceObject.h"

namespace game {

class Player;

class AimAndFireEnemy : public EnemySpaceObject {
public:
  float timeAiming = 0;  // aiming budget, counts down
  engine::Ref<engine::Rigidbody2D> movingBody;
  float force = 0;            // N, the lunge
  float initialVelocity = 0;  // units/s while aiming

  static void Describe(engine::TypeBuilder<AimAndFireEnemy>& t) {
    t.Field("timeAiming", &AimAndFireEnemy::timeAiming)
        .Field("movingBody", &AimAndFireEnemy::movingBody)
        .Field("force", &AimAndFireEnemy::force)
        .Field("initialVelocity", &AimAndFireEnemy::initialVelocity);
  }

  // The base's material holder and signal bus, and the ship (required).
  void Inject(engine::Injector& in) override;
  void FixedUpdate() override;

  engine::Ref<Player> player;  // injected
};

}  // namespace game
