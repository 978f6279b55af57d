/*
 * Adds frame time times speed to a running distance, looks up the looping path there and writes
 * the result as a world position.
 */
#include "game/enemies/CustomPathFollower.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace game {

void CustomPathFollower::Update() {
  distanceTraveled += GetRuntime()->GetTime().DeltaTime() * speed;
  const engine::Vec2 local = sampledPath_.GetPointAtDistance(distanceTraveled, engine::EndOfPathInstruction::Loop);
  engine::Transform& self = transform();
  engine::Transform* parent = self.Parent();
  const engine::Vec2 world = parent ? parent->TransformPoint(local) : local;
  // The path gives only x and y, so the object keeps its own z.
  self.SetPosition({world.x, world.y, self.Position().z});
}

}  // namespace game
