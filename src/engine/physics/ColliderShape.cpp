/*
 * Appends polygon points to one shared list and records each polygon as a first index and count.
 */
#include "engine/physics/ColliderShape.h"

namespace engine {

void ColliderShape::AddPolygon(const Vec2* points, int count) {
  if (count > kMaxVertices) count = kMaxVertices;
  if (count <= 0) return;
  Piece p;
  // Must be read before the insert: with 4 points stored, the new piece starts at index 4.
  p.first = static_cast<int>(points_.size());
  p.count = count;
  points_.insert(points_.end(), points, points + count);
  pieces_.push_back(p);
}

}  // namespace engine
