#pragma once
// Radial pushes on rigidbodies.
#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D;

struct PhysicsBodyExtension {
  // Adds, once and as a continuous force, direction × (1 − distance ÷ explosionRadius) ×
  // explosionForce, where the distance and direction go from `explosionPosition` to the body's
  // world position (all three components count for the distance; the direction is its x, y over
  // the distance). The factor is not clamped: a body beyond the radius is pulled towards the
  // point, one at twice the radius with the full force. A body at the point (distance ≤ 0.00001)
  // gets no push. A push that is not a finite number (radius 0) is dropped with a warning.
  static void AddExplosionForce(Rigidbody2D& body, float explosionForce, Vec3 explosionPosition, float explosionRadius);
};

}  // namespace engine
