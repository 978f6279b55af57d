/*
 * Splits the chase between two loops: Update sets the rotation, and FixedUpdate pushes along the
 * up axis that rotation left.
 */
#include "game/enemies/PlayerFollowingEnemy.h"

#include <cmath>

#include "engine/di/Injector.h"
#include "game/combat/Player.h"

namespace game {

void PlayerFollowingEnemy::Inject(engine::Injector& in) {
  // This override replaces the base version, so the base's own injections happen only through this
  // call.
  EnemySpaceObject::Inject(in);
  Player* p = nullptr;
  in.Get(p);
  player = p;
}

void PlayerFollowingEnemy::Start() {
  if (Player* p = player.Get()) playerTransform = &p->transform();
}

void PlayerFollowingEnemy::Update() {
  engine::Transform* target = playerTransform.Get();
  if (!target) return;
  engine::Transform& self = transform();
  const engine::Vec2 toPlayer = engine::Vec2(target->LocalPosition()) - engine::Vec2(self.LocalPosition());
  // Equal positions give no direction, so the old rotation stays. A ship straight below, (0, -1),
  // gives -90 - 90 = -180 degrees.
  if (toPlayer.SqrMagnitude() > 0) self.SetRotation(std::atan2(toPlayer.y, toPlayer.x) * engine::kRad2Deg - 90.0f);
}

void PlayerFollowingEnemy::FixedUpdate() {
  if (engine::Rigidbody2D* body = enemyBody.Get()) body->AddForce(transform().Up() * speed, engine::ForceMode2D::Force);
}

}  // namespace game
