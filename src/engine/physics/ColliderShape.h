#pragma once
// The geometry of one collider expressed in its body's space: circles and convex polygons of at
// most kMaxVertices points. Collider types fill it; the world turns every piece into a fixture,
// dropping pieces too small or too thin to simulate. Reused between builds, so filling it does
// not allocate once warm.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ColliderShape {
public:
  static constexpr int kMaxVertices = 8;

  struct Piece {
    bool circle = false;
    Vec2 center;       // circles
    float radius = 0;  // circles
    int first = 0;     // polygons: index of the first point
    int count = 0;     // polygons: number of points
  };

  void Clear() {
    pieces_.clear();
    points_.clear();
  }
  void AddCircle(Vec2 center, float radius) { pieces_.push_back(Piece{true, center, radius, 0, 0}); }
  // Copies up to kMaxVertices points of a convex polygon (either winding).
  void AddPolygon(const Vec2* points, int count);

  const std::vector<Piece>& Pieces() const { return pieces_; }
  const Vec2* PointsOf(const Piece& p) const { return points_.data() + p.first; }

private:
  std::vector<Piece> pieces_;
  std::vector<Vec2> points_;
};

}  // namespace engine
