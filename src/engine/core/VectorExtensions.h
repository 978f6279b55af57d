#pragma once
// Shorthands for vector copies with one coordinate replaced or a few added. Every function returns
// a new vector; the argument is never changed.
#include "engine/core/Math.h"

namespace engine {

struct VectorExtensions {
  static Vec2 SetX(Vec2 v, float x);
  static Vec2 SetY(Vec2 v, float y);
  static Vec3 SetX(Vec3 v, float x);
  static Vec3 SetY(Vec3 v, float y);
  // Component-wise sums: (v.x + x, v.y + y) and (v.x + x, v.y + y, v.z + z).
  static Vec2 Add(Vec2 v, float x, float y);
  static Vec3 Add(Vec3 v, float x, float y, float z);
};

}  // namespace engine
