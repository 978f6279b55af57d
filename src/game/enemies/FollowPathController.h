#pragma once
// Carries a set of transforms along one Bezier path, each at its own speed and starting offset.
// The path is written in the controller object's local space, so it moves, turns and scales with
// the controller (placing the controller at the origin makes its points world positions; a
// controller under a PathFollowingEnemyGroup drifts down with the group). It is sampled by arc
// length when the controller wakes.
//
// At start every follower gets the path, the end mode and the rotate flag; each frame the followers
// are advanced in array order.
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/paths/BezierPath.h"
#include "engine/paths/VertexPath.h"
#include "game/enemies/BezierPathFieldTraits.h"
#include "game/enemies/EndOfPathInstructionNames.h"
#include "game/enemies/PathFollowerObject.h"

namespace game {

class FollowPathController : public engine::Component {
public:
  engine::BezierPath pathCreator;
  engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Loop;
  bool rotateAlongPath = true;
  std::vector<PathFollowerObject> pathFollowers;

  static void Describe(engine::TypeBuilder<FollowPathController>& t) {
    t.Field("pathCreator", &FollowPathController::pathCreator)
        .Field("endOfPathInstruction", &FollowPathController::endOfPathInstruction)
        .Field("rotateAlongPath", &FollowPathController::rotateAlongPath)
        .Field("pathFollowers", &FollowPathController::pathFollowers);
  }

  // The sampled path the followers travel (rebuilt from pathCreator when the controller wakes).
  const engine::VertexPath& SampledPath() const { return sampledPath_; }

  void Awake() override;
  void Start() override;
  void Update() override;

private:
  engine::VertexPath sampledPath_;
};

}  // namespace game
