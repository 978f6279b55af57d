#pragma once
// One point of a solid contact as the collision callbacks report it, in world space.
#include "engine/core/Math.h"

namespace engine {

struct ContactPoint2D {
  Vec2 point;              // world position of the point
  Vec2 normal;             // unit normal pointing from the touched collider towards the receiver's
  float separation = 0;    // negative while the shapes overlap, world units
};

}  // namespace engine
