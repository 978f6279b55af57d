/*
 * Each physics step flies the enemy along its facing, shortens the budget, turns it toward the
 * player, and lunges once the budget is negative.
 */
#include "game/enemies/AimAndFireEnemy.h"

#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/di/Injector.h"
#include "game/combat/Player.h"

namespace game {

void AimAndFireEnemy::Inject(engine::Injector& in) {
  EnemySpaceObject::Inject(in);
  Player* p = nullptr;
  in.Get(p);
  player = p;
}

void AimAndFireEnemy::FixedUpdate() {
  if (timeAiming < 0) return;
  engine::Rigidbody2D* body = movingBody.Get();
  engine::Transform& self = transform();
  const float step = GetRuntime()->GetTime().FixedDeltaTime();

  // Uses the facing left by the previous step; the lunge below uses the one just turned to the
  // player.
  if (body) body->SetVelocity(self.Up() * initialVelocity);
  // A budget of exactly 0 would divide by zero: it is spent at once, as the division's -inf would.
  if (timeAiming == 0) timeAiming = -std::numeric_limits<float>::infinity();
  else timeAiming -= step / timeAiming;
  if (Player* target = player.Get()) {
    const engine::Vec2 toPlayer = engine::Vec2(target->transform().Position()) - engine::Vec2(self.Position());
    // The angle is measured from +x but Up is +y, hence the 90: a player straight above gives 90 -
    // 90 = 0.
    if (toPlayer.SqrMagnitude() > 0) self.SetRotation(std::atan2(toPlayer.y, toPlayer.x) * engine::kRad2Deg - 90.0f);
  }
  if (timeAiming < 0 && body) body->AddForce(self.Up() * force, engine::ForceMode2D::Force);
}

}  // namespace game
