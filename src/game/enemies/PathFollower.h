#pragma once
// Flies its object along a Path's waypoints: it always moves forward along its facing (up axis) and
// steers toward the current node by blending its facing, over 1 / turnSpeed seconds, from the facing
// it had when the node was selected to the vector toward the node. Within 0.2 units (x and y only)
// of a node it selects the next one and starts the turn again from its current facing. Past the last
// node it flies straight on along its last facing.
//
// Every frame: move, then advance to the next node, then turn. The blend is not normalised, so the
// facing only gives the direction. Distances and aims use local positions, so the follower and the
// nodes must share one space: put the Path at the origin, unrotated and unscaled, with its nodes
// directly under it, and the follower at the scene root (or under another object at the origin).
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/enemies/Path.h"

namespace game {

class PathFollower : public engine::Component {
public:
  static constexpr float kNodeReachedDistance = 0.2f;  // units

  engine::Ref<Path> path;
  float speed = 0;      // units/s
  float turnSpeed = 0;  // turn progress per second; 1 = a full re-aim in one second

  // Run-time.
  int currentNodeIndex = 0;
  engine::Ref<engine::Transform> currentNode;
  engine::Vec2 lookAtTarget{};
  engine::Vec2 startLookAtTarget{};
  engine::Vec2 currentLookAtLerp{};
  float currentLerpTime = 0;

  static void Describe(engine::TypeBuilder<PathFollower>& t) {
    t.Field("path", &PathFollower::path).Field("speed", &PathFollower::speed).Field("turnSpeed", &PathFollower::turnSpeed);
  }

  void Start() override;
  void Update() override;

private:
  void SelectNode(int index);
};

}  // namespace game
