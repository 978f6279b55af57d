#pragma once
// Moves its object round a Bezier path for ever at `speed`, looping over the path's end. The path is
// written in the space of the object's parent (world space when it has none), so the follower can
// sit under whatever carries the route.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/paths/BezierPath.h"
#include "engine/paths/VertexPath.h"
#include "game/enemies/BezierPathFieldTraits.h"

namespace game {

class CustomPathFollower : public engine::Component {
public:
  float speed = 0;  // units/s
  engine::BezierPath pathCreator;
  float distanceTraveled = 0;  // run-time

  static void Describe(engine::TypeBuilder<CustomPathFollower>& t) {
    t.Field("speed", &CustomPathFollower::speed).Field("pathCreator", &CustomPathFollower::pathCreator);
  }

  void Awake() override { sampledPath_ = engine::VertexPath(pathCreator); }
  void Update() override;

private:
  engine::VertexPath sampledPath_;
};

}  // namespace game
