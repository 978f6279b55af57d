/*
 * Update turns distance travelled into a point on the sampled path, and falling below the bounds
 * leads to DestroyBuffer.
 */
#include "game/enemies/BufferEnemy.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/combat/GameBounds.h"

namespace game {

void BufferEnemy::Update() {
  distanceTraveled += GetRuntime()->GetTime().DeltaTime() * speed;
  const engine::Vec2 local =
      sampledPath_.GetPointAtDistance(distanceTraveled, engine::EndOfPathInstruction::Loop);
  engine::Transform& self = transform();
  engine::Transform* parent = self.Parent();
  const engine::Vec2 world = parent ? parent->TransformPoint(local) : local;
  self.SetPosition({world.x, world.y, self.Position().z});
  if (GameBounds::IsLower(self)) DestroyBuffer();
}

void BufferEnemy::DestroyBuffer() {
  if (isDestroyed) return;
  // The starting hit points cap the loop: with 3 points and a listener healing each hit, it stops
  // after three calls.
  for (int points = hp; points > 0 && hp > 0 && !isDestroyed; --points) TakeDamage();
  if (!isDestroyed) Destroy();
}

}  // namespace game
