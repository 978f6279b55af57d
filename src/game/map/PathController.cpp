/*
 * Samples the Bezier path once and tells where along it an object belongs. Build runs at Awake or
 * at the first PathCreator call, whichever comes first, so a caller need not wait for this object
 * to wake.
 */
#include "game/map/PathController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "game/enemies/BezierPathFieldTraits.h"

namespace game {

void PathController::Describe(engine::TypeBuilder<PathController>& t) {
  t.Field("distanceOffset", &PathController::distanceOffset)
      .Field("pathCreator", &PathController::pathCreator);
}

void PathController::Awake() { Build(); }

void PathController::Build() {
  if (built_) return;
  built_ = true;
  path_ = engine::VertexPath(pathCreator);
  if (auto* line = GetGameObject()->GetComponent<engine::LineRenderer>()) {
    // The vertices are in local space; read as world points, the drawn route would part from the
    // level points whenever this object is moved.
    line->useWorldSpace = false;
    line->positions.clear();
    for (engine::Vec2 v : path_.Vertices()) line->positions.push_back({v.x, v.y, 0});
  }
}

const engine::VertexPath& PathController::PathCreator() {
  Build();
  return path_;
}

float PathController::GetDistanceOfPoint(int objectIndex, int objectsCount) {
  // Guards the division below. With length 22, offset 2 and 10 objects the spacing is 2: object 0
  // is at 2, object 9 at 20, and index 10 falls on the end.
  if (objectsCount <= 0) return distanceOffset;
  const float length = PathCreator().Length();
  return distanceOffset +
         (length - distanceOffset) / static_cast<float>(objectsCount) * static_cast<float>(objectIndex);
}

engine::Vec3 PathController::GetObjectOnPathPosition(int objectIndex, int objectsCount) {
  const engine::Vec2 local = PathCreator().GetPointAtDistance(GetDistanceOfPoint(objectIndex, objectsCount),
                                                              engine::EndOfPathInstruction::Stop);
  const engine::Vec2 world = transform().TransformPoint(local);
  return {world.x, world.y, transform().Position().z};
}

}  // namespace game
