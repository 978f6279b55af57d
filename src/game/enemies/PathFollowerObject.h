#pragma once
// One transform carried along a FollowPathController's Bezier path. The controller hands each record
// its path, end mode and rotate flag at start (Init) and advances every record once per frame;
// nothing else calls either. The record only points at the controller's sampled path, which lives
// as long as the controller that owns the record.
#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/paths/EndOfPathInstruction.h"
#include "engine/paths/VertexPath.h"

namespace game {

struct PathFollowerObject {
  engine::Ref<engine::Transform> transformToFollowPath;
  float initialDistanceOffset = 0;  // units along the path at start, 0..10
  float speed = 0;                  // units/s, 0..5

  // Run-time.
  float distanceTraveled = 0;
  const engine::VertexPath* path = nullptr;
  engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Loop;
  bool rotateAlongPath = true;

  static void Describe(engine::TypeBuilder<PathFollowerObject>& t) {
    t.Field("transformToFollowPath", &PathFollowerObject::transformToFollowPath)
        .Field("initialDistanceOffset", &PathFollowerObject::initialDistanceOffset, 0.0f, 10.0f)
        .Field("speed", &PathFollowerObject::speed, 0.0f, 5.0f);
  }

  void Init(const engine::VertexPath* sampledPath, engine::EndOfPathInstruction endMode, bool rotate);
  // Moves the distance on by dt × speed and places the transform there (its z is kept); with the
  // rotate flag its up axis is turned along the path. `pathToWorld` maps the path's points (the
  // controller's local space) into the world.
  void Advance(float dt, const engine::Affine2& pathToWorld);
};

}  // namespace game
