#pragma once
// A BezierPath sampled into vertices spaced evenly by arc length, for followers that ask "where am I
// after travelling d units". Built once from a BezierPath (rebuild it when the path changes); after
// that it is read-only and cheap to query. Points are in the path's local space; owners without
// rotation or scale place them in the world with the *World* helpers (origin + local point).
//
// Distances are true arc lengths along the curve (measured on a fine sampling), so vertex i lies at
// distance i * Spacing() and the last vertex at Length(); the last gap may be shorter. A closed
// path's last vertex repeats its first, so distance Length() and 0 are the same place.
//
// Distances outside [0, Length()] follow the EndOfPathInstruction: Loop wraps (on an open path the
// end jumps back to the start), Reverse ping-pongs and reports the direction reversed on the way
// back, Stop clamps. A non-finite distance counts as 0 (Stop clamps +/- infinity to the ends).
#include <vector>

#include "engine/core/Math.h"
#include "engine/paths/BezierPath.h"
#include "engine/paths/EndOfPathInstruction.h"

namespace engine {

class VertexPath {
public:
  static constexpr float kDefaultSpacing = 0.1f;  // world units between vertices
  // The spacing grows when needed so that no path has more vertices than this.
  static constexpr int kMaxVertices = 100000;

  // A single vertex at the origin: length 0.
  VertexPath();
  // spacing <= 0 or non-finite uses kDefaultSpacing. A path with a non-finite point (possible only
  // through FromAnchors) gives the single vertex at the origin and a warning in the log.
  explicit VertexPath(const BezierPath& path, float spacing = kDefaultSpacing);

  float Length() const { return distances_.back(); }
  bool Closed() const { return closed_; }
  float Spacing() const { return spacing_; }
  const std::vector<Vec2>& Vertices() const { return vertices_; }
  // Distance along the path of each vertex (same size as Vertices()).
  const std::vector<float>& Distances() const { return distances_; }

  Vec2 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // Unit tangent in the direction of travel; (0, 1) for a path of length 0.
  Vec2 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // Distance along the path of the point on it nearest to p (linear in the vertex count).
  float GetClosestDistanceAlongPath(Vec2 p) const;

  Vec2 GetWorldPointAtDistance(Vec2 origin, float distance,
                               EndOfPathInstruction end = EndOfPathInstruction::Loop) const {
    return origin + GetPointAtDistance(distance, end);
  }
  float GetClosestDistanceAlongPathWorld(Vec2 origin, Vec2 worldPoint) const {
    return GetClosestDistanceAlongPath(worldPoint - origin);
  }

private:
  struct Place {
    size_t index;      // vertex at or before the place
    float fraction;    // 0..1 towards vertex index + 1
    bool backwards;    // travelling back (Reverse)
  };
  Place Locate(float distance, EndOfPathInstruction end) const;

  std::vector<Vec2> vertices_;
  std::vector<Vec2> tangents_;  // unit tangent at each vertex
  std::vector<float> distances_;
  float spacing_ = kDefaultSpacing;
  bool closed_ = false;
};

}  // namespace engine
