/*
 * Builds and evaluates piecewise cubic Bezier paths stored as one flat point list: each anchor is
 * followed by the two controls of the segment it starts. An open path ends with an extra anchor,
 * while a closed one wraps its last segment to point 0. FromJson reads anchors and either lets
 * FromAnchors compute the controls or interleaves given ones and passes them to FromPoints, which
 * checks count and finiteness. The counting and evaluation methods rely on that layout and do not
 * check it again.
 */
#include "engine/paths/BezierPath.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Tangent direction at an anchor: bisects the angle between the directions to its neighbours.
Vec2 AutoDirection(Vec2 prev, Vec2 anchor, Vec2 next) {
  const Vec2 toPrev = (prev - anchor).Normalized();
  const Vec2 toNext = (next - anchor).Normalized();
  // For neighbours (0,0) and (1,1) around anchor (1,0), the unit directions are (-1,0) and (0,1);
  // their difference (1,1) gives a 45 degree tangent pointing from prev towards next.
  const Vec2 dir = (toNext - toPrev).Normalized();
  if (dir != Vec2{}) return dir;
  // The neighbours lie in the same direction (a hairpin): any tangent across it is as good.
  return Vec2{-toNext.y, toNext.x};
}

bool ReadPoint(const nlohmann::json& j, const std::string& where, Vec2& out, std::string& error) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
    error = fmt::format("{}: expected [x, y] of two numbers, got {}", where, j.dump());
    return false;
  }
  // Finiteness is tested after narrowing, because a number such as 1e300 is finite as a double but
  // not as a float.
  const Vec2 p{static_cast<float>(j[0].get<double>()), static_cast<float>(j[1].get<double>())};
  if (!Finite(p)) {
    error = fmt::format("{}: {} is not a pair of finite numbers", where, j.dump());
    return false;
  }
  out = p;
  return true;
}

bool ReadPointList(const nlohmann::json& j, const char* name, std::vector<Vec2>& out, std::string& error) {
  if (!j.is_array()) {
    error = fmt::format("path: {} must be an array of [x, y], got {}", name, j.dump());
    return false;
  }
  out.clear();
  out.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    Vec2 p;
    // On failure `out` keeps the points read so far; FromJson passes a local list, so its own
    // result stays untouched.
    if (!ReadPoint(j[i], fmt::format("path: {}[{}]", name, i), p, error)) return false;
    out.push_back(p);
  }
  return true;
}

}  // namespace

BezierPath::BezierPath() : points_{Vec2{}} {}

BezierPath BezierPath::FromAnchors(const std::vector<Vec2>& anchors, bool closed) {
  BezierPath path;
  const size_t n = anchors.size();
  if (n == 0) return path;
  // A single anchor has no segment, so `closed` is ignored.
  if (n == 1) {
    path.points_ = {anchors[0]};
    return path;
  }
  path.closed_ = closed;
  // Four anchors take 12 points when closed and 10 when open. Anchor i sits at index 3 * i.
  path.points_.assign(closed ? 3 * n : 3 * (n - 1) + 1, Vec2{});
  for (size_t i = 0; i < n; ++i) path.points_[3 * i] = anchors[i];

  auto& pts = path.points_;
  const size_t size = pts.size();
  // Interior anchors (every anchor of a closed path): controls on the bisecting tangent.
  for (size_t i = 0; i < n; ++i) {
    const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    // The two ends of an open path lack a neighbour; their controls are set below, once the
    // interior ones exist.
    if (!hasPrev || !hasNext) continue;
    const Vec2 a = anchors[i];
    const Vec2 prev = anchors[(i + n - 1) % n], next = anchors[(i + 1) % n];
    const Vec2 dir = AutoDirection(prev, a, next);
    // The incoming control is the point just before the anchor. For anchor 0 of a closed path with
    // 12 points the index wraps to 11, the last control of the closing segment.
    pts[(3 * i + size - 1) % size] = a - dir * (Vec2::Distance(prev, a) * kAutoControlFraction);
    pts[3 * i + 1] = a + dir * (Vec2::Distance(a, next) * kAutoControlFraction);
  }
  if (!closed) {
    if (n == 2) {
      // Controls at the thirds make a straight segment with constant speed: anchors at x = 0 and 9
      // get controls at 3 and 6.
      const Vec2 third = (anchors[1] - anchors[0]) / 3.0f;
      pts[1] = anchors[0] + third;
      pts[2] = anchors[1] - third;
    } else {
      // Each end control goes halfway from its anchor to the other control of the same segment,
      // which the loop has already set because n is at least 3 here.
      pts[1] = anchors[0] + (pts[2] - anchors[0]) * 0.5f;
      pts[size - 2] = anchors[n - 1] + (pts[size - 3] - anchors[n - 1]) * 0.5f;
    }
  }
  return path;
}

bool BezierPath::FromPoints(std::vector<Vec2> points, bool closed, BezierPath& out, std::string& error) {
  const size_t n = points.size();
  // Valid sizes are 3, 6, 9... for a closed path and 4, 7, 10... for an open one.
  if (closed ? (n < 3 || n % 3 != 0) : (n < 4 || (n - 1) % 3 != 0)) {
    error = closed ? fmt::format("path: a closed path needs 3 points per anchor (anchor and two controls), got {}", n)
                   : fmt::format("path: an open path needs 3k + 1 points (k >= 1 segments), got {}", n);
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!Finite(points[i])) {
      error = fmt::format("path: point {} ({}, {}) is not finite", i, points[i].x, points[i].y);
      return false;
    }
  }
  // `out` is written only after all checks pass, so a rejected list leaves the previous path
  // intact.
  out.points_ = std::move(points);
  out.closed_ = closed;
  return true;
}

bool BezierPath::FromJson(const nlohmann::json& json, BezierPath& out, std::string& error) {
  if (!json.is_object()) {
    error = fmt::format("path: expected an object with \"points\", got {}", json.dump());
    return false;
  }
  // Unknown members are errors, so a misspelt "closed" is reported instead of silently giving an
  // open path.
  for (const auto& [member, value] : json.items()) {
    (void)value;
    if (member != "points" && member != "closed" && member != "controls") {
      error = fmt::format("path: unknown member \"{}\" (expected \"points\", \"closed\", \"controls\")", member);
      return false;
    }
  }
  if (!json.contains("points")) {
    error = "path: missing \"points\" (the anchors, [[x, y], ...])";
    return false;
  }
  std::vector<Vec2> anchors;
  if (!ReadPointList(json.at("points"), "points", anchors, error)) return false;
  if (anchors.size() < 2) {
    error = fmt::format("path: points needs at least 2 anchors, got {}", anchors.size());
    return false;
  }
  bool closed = false;
  if (json.contains("closed")) {
    if (!json.at("closed").is_boolean()) {
      error = fmt::format("path: closed must be true or false, got {}", json.at("closed").dump());
      return false;
    }
    closed = json.at("closed").get<bool>();
  }
  const nlohmann::json* controls = json.contains("controls") ? &json.at("controls") : nullptr;
  if (!controls || (controls->is_string() && controls->get<std::string>() == "auto")) {
    // With two anchors, prev and next are the same point, so no tangent bisects them. Explicit
    // controls are still accepted for that case.
    if (closed && anchors.size() < 3) {
      error = "path: a closed path with automatic controls needs at least 3 points";
      return false;
    }
    out = FromAnchors(anchors, closed);
    return true;
  }
  if (!controls->is_array()) {
    error = fmt::format("path: controls must be \"auto\" or an array of [x, y], got {}", controls->dump());
    return false;
  }
  std::vector<Vec2> ctrl;
  if (!ReadPointList(*controls, "controls", ctrl, error)) return false;
  const size_t segments = closed ? anchors.size() : anchors.size() - 1;
  // Three anchors need 4 controls when open (2 segments) and 6 when closed (3 segments).
  if (ctrl.size() != 2 * segments) {
    error = fmt::format("path: controls has {} points but {} {} anchors need {} (two per segment)", ctrl.size(),
                        anchors.size(), closed ? "closed" : "open", 2 * segments);
    return false;
  }
  std::vector<Vec2> points;
  points.reserve(3 * segments + 1);
  for (size_t s = 0; s < segments; ++s) {
    points.push_back(anchors[s]);
    points.push_back(ctrl[2 * s]);
    points.push_back(ctrl[2 * s + 1]);
  }
  // A closed path must not repeat its first anchor, since SegmentPoints wraps back to index 0.
  if (!closed) points.push_back(anchors.back());
  return FromPoints(std::move(points), closed, out, error);
}

// Ten points of an open path are 4 anchors and 3 segments; 12 points of a closed path are 4 of
// each.
int BezierPath::AnchorCount() const {
  const int n = static_cast<int>(points_.size());
  return closed_ ? n / 3 : (n - 1) / 3 + 1;
}

int BezierPath::SegmentCount() const {
  const int n = static_cast<int>(points_.size());
  return closed_ ? n / 3 : (n - 1) / 3;
}

// `segment` must lie in [0, SegmentCount()); it is not checked. Only the last segment of a closed
// path wraps: with 12 points, segment 3 uses 9, 10, 11 and 0.
std::array<Vec2, 4> BezierPath::SegmentPoints(int segment) const {
  const size_t i = static_cast<size_t>(segment) * 3;
  return {points_[i], points_[i + 1], points_[i + 2], points_[(i + 3) % points_.size()]};
}

// `t` runs from 0 at the segment's first anchor to 1 at its second; at 0.5 the weights are 1/8,
// 3/8, 3/8 and 1/8.
Vec2 BezierPath::Evaluate(int segment, float t) const {
  const auto p = SegmentPoints(segment);
  const float u = 1.0f - t;
  return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

// The result is the change per unit of t, not a unit tangent: it is zero at t = 0 when the first
// control coincides with its anchor.
Vec2 BezierPath::Derivative(int segment, float t) const {
  const auto p = SegmentPoints(segment);
  const float u = 1.0f - t;
  return (p[1] - p[0]) * (3 * u * u) + (p[2] - p[1]) * (6 * u * t) + (p[3] - p[2]) * (3 * t * t);
}

}  // namespace engine
