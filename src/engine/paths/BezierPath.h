#pragma once
// A chain of cubic Bezier segments through anchor points, open or closed into a loop. Points are in
// the path's own local space (the owner adds its position to place it in the world).
//
// Storage is one interleaved list: anchor, its out-control, the next anchor's in-control, the next
// anchor, and so on. An open path with n anchors holds 3(n - 1) + 1 points; a closed one holds 3n,
// its last two being the controls of the segment from the last anchor back to the first.
//
// Automatic controls (FromAnchors, or "controls": "auto") make the path smooth through every
// anchor: each control lies on the line through its anchor that bisects the angle to its
// neighbours, at kAutoControlFraction of the distance to the neighbour on its side. The end anchors of
// an open path aim their control halfway towards the neighbour's control.
//
// JSON form: {"points": [[x, y], ...], "closed": false, "controls": "auto" | [[x, y], ...]}
//   "points" are the anchors (at least 2; a closed path with automatic controls needs 3);
//   "closed" defaults to false, "controls" to "auto"; an explicit list gives two controls per
//   segment in order (out-control of the segment's first anchor, in-control of its second), so
//   2(n - 1) for an open path and 2n for a closed one.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class BezierPath {
public:
  // 0.39 makes four anchors spaced evenly on a circle draw very nearly that circle.
  static constexpr float kAutoControlFraction = 0.39f;

  // A single point at the origin: no segments, length 0.
  BezierPath();

  // Smooth path through the anchors with automatic controls. No anchors gives the single point at
  // the origin, one anchor a single point there (never closed); two anchors closed make a lens.
  static BezierPath FromAnchors(const std::vector<Vec2>& anchors, bool closed);
  // The interleaved list described above. Fails, naming the problem, for a wrong count (an open path
  // needs 3k + 1 points with k >= 1, a closed one 3k with k >= 1) or a non-finite coordinate.
  static bool FromPoints(std::vector<Vec2> points, bool closed, BezierPath& out, std::string& error);
  // Reads the JSON form above; on failure out is unchanged and error names the member at fault.
  static bool FromJson(const nlohmann::json& json, BezierPath& out, std::string& error);

  bool Closed() const { return closed_; }
  int AnchorCount() const;
  int SegmentCount() const;
  Vec2 Anchor(int index) const { return points_[static_cast<size_t>(index) * 3]; }
  const std::vector<Vec2>& Points() const { return points_; }

  // Anchor, out-control, in-control, next anchor of one segment (0 <= segment < SegmentCount()).
  std::array<Vec2, 4> SegmentPoints(int segment) const;
  // Point and derivative (d point / d t) of a segment at t in [0, 1].
  Vec2 Evaluate(int segment, float t) const;
  Vec2 Derivative(int segment, float t) const;

private:
  std::vector<Vec2> points_;
  bool closed_ = false;
};

}  // namespace engine
