/*
 * Steers from a small set of fields (current node, starting facing, turn progress) that SelectNode
 * resets together and Update then works through frame by frame.
 */
#include "game/enemies/PathFollower.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

namespace {
// Turns the transform so that its up axis points along `facing`; a zero vector leaves it as it is.
void SetFacing(engine::Transform& t, engine::Vec2 facing) {
  if (facing.SqrMagnitude() < 1e-12f) return;
  // atan2 measures from the x axis while an unrotated up axis points at 90 degrees, hence the
  // subtraction: facing (1, 0) gives 0 - 90 = -90.
  t.SetRotation(std::atan2(facing.y, facing.x) * engine::kRad2Deg - 90.0f);
}
}  // namespace

void PathFollower::Start() { SelectNode(0); }

void PathFollower::SelectNode(int index) {
  currentNodeIndex = index;
  Path* p = path.Get();
  // Past the last node this is null, which skips both the distance check and the turn in Update.
  currentNode = p ? p->GetNodeAt(index) : nullptr;
  startLookAtTarget = transform().Up();
  currentLerpTime = 0;
  engine::Log::Warning("Setting next node");
}

void PathFollower::Update() {
  const float dt = GetRuntime()->GetTime().DeltaTime();
  engine::Transform& self = transform();

  engine::Vec3 position = self.LocalPosition();
  const engine::Vec2 facing = self.Up();
  position.x += facing.x * speed * dt;
  position.y += facing.y * speed * dt;
  self.SetLocalPosition(position);

  if (engine::Transform* node = currentNode.Get()) {
    const engine::Vec2 toNode = engine::Vec2(node->LocalPosition()) - engine::Vec2(self.LocalPosition());
    if (toNode.Magnitude() < kNodeReachedDistance) SelectNode(currentNodeIndex + 1);
  }

  // Read again because SelectNode may just have replaced or cleared it.
  engine::Transform* node = currentNode.Get();
  // Tests the progress before this frame's step, so the turn completes: with turnSpeed 1 and 0.4 s
  // frames it goes 0.4, 0.8, 1.2 (clamped to 1), then the facing stays fixed.
  if (!node || currentLerpTime > 1) return;
  lookAtTarget = engine::Vec2(node->LocalPosition()) - engine::Vec2(self.LocalPosition());
  currentLerpTime += dt * turnSpeed;
  const float t = engine::math::Clamp01(currentLerpTime);
  currentLookAtLerp = startLookAtTarget + (lookAtTarget - startLookAtTarget) * t;
  SetFacing(self, currentLookAtLerp);
}

}  // namespace game
