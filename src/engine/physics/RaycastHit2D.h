#pragma once
// One result of a segment cast. The pointers are valid until the next deferred destroy; keep a Ref
// to hold on to them longer.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // attached to `collider`, or null
  Vec2 point;                        // where the segment enters the collider (the start when inside)
  Vec2 normal;                       // surface normal there; minus the segment direction when inside
  float fraction = 0;                // 0..1 along the segment
  float distance = 0;                // world units from the start
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
