/*
 * Turns a travelled distance into a position, and optionally a rotation, on a sampled path. Init
 * must come first, since Advance places nothing while path is null.
 */
#include "game/enemies/PathFollowerObject.h"

#include <cmath>

namespace game {

void PathFollowerObject::Init(const engine::VertexPath* sampledPath, engine::EndOfPathInstruction endMode,
                              bool rotate) {
  path = sampledPath;
  endOfPathInstruction = endMode;
  rotateAlongPath = rotate;
  distanceTraveled = initialDistanceOffset;
}

void PathFollowerObject::Advance(float dt, const engine::Affine2& pathToWorld) {
  // The distance is not wrapped here; the end mode given to the path lookups deals with values
  // beyond the path's length.
  distanceTraveled += dt * speed;
  engine::Transform* t = transformToFollowPath.Get();
  if (!t || !path) return;
  const engine::Vec2 point = pathToWorld.Apply(path->GetPointAtDistance(distanceTraveled, endOfPathInstruction));
  t->SetPosition(engine::Vec3(point.x, point.y, t->Position().z));
  if (!rotateAlongPath) return;
  const engine::Vec2 d =
      pathToWorld.ApplyVector(path->GetDirectionAtDistance(distanceTraveled, endOfPathInstruction));
  // A direction of (0, 1) gives 90 - 90 = 0 degrees.
  t->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * engine::kRad2Deg - 90.0f});
}

}  // namespace game
