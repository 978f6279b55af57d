/*
 * Walks each Bezier segment in fine straight steps, adding up their lengths, and records a vertex,
 * a tangent and a distance whenever the total crosses a multiple of the spacing. The three lists
 * share one index and must stay the same size, with distances ascending, because lookups search
 * one and read the others. Distance queries go through Locate, which yields a vertex index and a
 * fraction, and then blend linearly between two neighbours. The nearest-point search skips Locate
 * and tests each straight piece in turn.
 */
#include "engine/paths/VertexPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kTinyTangent = 1e-6f;
// Fine steps per spacing when measuring arc length; bounds per segment keep short and huge segments sane.
constexpr double kStepsPerSpacing = 8.0;
constexpr int kMinSteps = 8;
constexpr int kMaxSteps = 1 << 16;

int StepsFor(double netLength, double spacing) {
  const double wanted = std::ceil(netLength / spacing * kStepsPerSpacing);
  if (!(wanted < kMaxSteps)) return kMaxSteps;  // also catches NaN
  return std::max(kMinSteps, static_cast<int>(wanted));
}

// Length of the control polygon. A Bezier curve is never longer than this, so it serves as a cheap
// upper bound before the arc length is known.
double NetLength(const std::array<Vec2, 4>& p) {
  return static_cast<double>(Vec2::Distance(p[0], p[1])) + Vec2::Distance(p[1], p[2]) + Vec2::Distance(p[2], p[3]);
}

// Unit tangent of a segment at t; zero where the curve stands still (a control on its anchor).
Vec2 CurveTangent(const BezierPath& path, int segment, float t) {
  Vec2 d = path.Derivative(segment, t);
  if (d.Magnitude() > kTinyTangent) return d.Normalized();
  // With a control on its anchor the derivative vanishes there, so the direction comes from two
  // nearby curve points. The clamps keep both in range: at t = 0 they are 0 and 0.01.
  d = path.Evaluate(segment, std::min(t + 0.01f, 1.0f)) - path.Evaluate(segment, std::max(t - 0.01f, 0.0f));
  return d.Magnitude() > kTinyTangent ? d.Normalized() : Vec2{};
}

}  // namespace

// Each list starts with one entry, so Length() and the front() reads in the queries work even for
// a path without segments.
VertexPath::VertexPath() : vertices_{Vec2{}}, tangents_{Vec2::Up()}, distances_{0.0f} {}

VertexPath::VertexPath(const BezierPath& path, float spacing) : VertexPath() {
  const auto& pts = path.Points();
  for (Vec2 p : pts) {
    // Checked before a member is changed, so the early return leaves the single vertex set up by
    // the delegated constructor.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      Log::Warning("Path has a non-finite point ({}, {}); it is treated as a single point at the origin. Check the "
                   "path's anchors.",
                   p.x, p.y);
      return;
    }
  }
  closed_ = path.Closed();
  const int segments = path.SegmentCount();
  vertices_ = {pts.front()};
  if (segments == 0) return;

  double net = 0;
  for (int s = 0; s < segments; ++s) net += NetLength(path.SegmentPoints(s));
  double sp = std::isfinite(spacing) && spacing > 0 ? spacing : kDefaultSpacing;
  // The net is at least as long as the curve, so this holds the mark count to about kMaxVertices:
  // a net of 20000 raises a spacing of 0.1 to 0.2.
  sp = std::max(sp, net / kMaxVertices);
  spacing_ = static_cast<float>(sp);

  tangents_ = {CurveTangent(path, 0, 0.0f)};
  distances_ = {0.0f};
  double travelled = 0;
  long marks = 1;
  double nextMark = sp;
  Vec2 prev = pts.front();
  for (int s = 0; s < segments; ++s) {
    const int steps = StepsFor(NetLength(path.SegmentPoints(s)), sp);
    double tPrev = 0;
    for (int k = 1; k <= steps; ++k) {
      const double t = static_cast<double>(k) / steps;
      const Vec2 p = path.Evaluate(s, static_cast<float>(t));
      const double step = Vec2::Distance(prev, p);
      // One step may cross several marks, hence the loop; step > 0 guards the division. With a
      // mark at 0.1, 0.095 travelled and a step of 0.0125, f is 0.4, so the vertex lies 40% of the
      // way from prev to p.
      while (step > 0 && travelled + step >= nextMark) {
        const double f = (nextMark - travelled) / step;
        vertices_.push_back(prev + (p - prev) * static_cast<float>(f));
        tangents_.push_back(CurveTangent(path, s, static_cast<float>(tPrev + (t - tPrev) * f)));
        distances_.push_back(static_cast<float>(nextMark));
        ++marks;
        // Multiplied afresh rather than added up, so rounding errors do not build up along a long
        // path.
        nextMark = static_cast<double>(marks) * sp;
      }
      travelled += step;
      prev = p;
      tPrev = t;
    }
  }
  // The end point goes in exactly; a mark that fell (almost) on it is replaced by it.
  const Vec2 last = closed_ ? pts.front() : pts.back();
  const Vec2 lastTangent = CurveTangent(path, segments - 1, 1.0f);
  // At spacing 0.1 the end gets its own vertex when it lies more than 0.0001 past the last mark. A
  // curve too short even for that keeps only its start vertex and has length 0.
  if (travelled - distances_.back() > sp * 1e-3) {
    vertices_.push_back(last);
    tangents_.push_back(lastTangent);
    distances_.push_back(static_cast<float>(travelled));
  } else if (vertices_.size() > 1) {
    vertices_.back() = last;
    tangents_.back() = lastTangent;
    distances_.back() = static_cast<float>(travelled);
  }
  // Where the curve stands still its tangent is unknown: take the chord across the vertex.
  const size_t n = vertices_.size();
  for (size_t i = 0; i < n; ++i) {
    if (tangents_[i] != Vec2{}) continue;
    // Neighbour indices are clamped at both ends, so the first and last vertex use a one-sided
    // chord.
    const Vec2 chord = vertices_[std::min(i + 1, n - 1)] - vertices_[i > 0 ? i - 1 : 0];
    tangents_[i] = chord.Magnitude() > kTinyTangent ? chord.Normalized() : Vec2::Up();
  }
}

// Brings the distance into [0, length] by the end rule, then finds the piece holding it. A path of
// length 0 yields index 0, so callers must check for a lone vertex before reading index + 1.
VertexPath::Place VertexPath::Locate(float distance, EndOfPathInstruction end) const {
  const float length = Length();
  if (vertices_.size() < 2 || !(length > 0)) return {0, 0.0f, false};
  float local = 0;
  bool backwards = false;
  switch (end) {
    case EndOfPathInstruction::Stop:
      local = std::isnan(distance) ? 0.0f : math::Clamp(distance, 0.0f, length);
      break;
    case EndOfPathInstruction::Reverse: {
      // One round trip is twice the length: on a path of length 10, distance 13 is on the way
      // back, at local distance 7.
      const float r = std::isfinite(distance) ? math::Repeat(distance, 2 * length) : 0.0f;
      backwards = r > length;
      local = backwards ? 2 * length - r : r;
      break;
    }
    case EndOfPathInstruction::Loop:
    default:
      local = std::isfinite(distance) ? math::Repeat(distance, length) : 0.0f;
      break;
  }
  const auto it = std::upper_bound(distances_.begin(), distances_.end(), local);
  size_t index = static_cast<size_t>(it - distances_.begin());
  // upper_bound gives the first vertex beyond local, so the one before it starts the piece. At the
  // very end it gives end(); the cap at size - 2 keeps index + 1 valid and the fraction becomes 1.
  index = index == 0 ? 0 : std::min(index - 1, distances_.size() - 2);
  const float gap = distances_[index + 1] - distances_[index];
  const float fraction = gap > 0 ? math::Clamp01((local - distances_[index]) / gap) : 0.0f;
  return {index, fraction, backwards};
}

Vec2 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
  const Place at = Locate(distance, end);
  if (vertices_.size() < 2) return vertices_.front();
  const Vec2 a = vertices_[at.index], b = vertices_[at.index + 1];
  return a + (b - a) * at.fraction;
}

Vec2 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
  const Place at = Locate(distance, end);
  if (vertices_.size() < 2) return tangents_.front();
  const Vec2 ta = tangents_[at.index], tb = tangents_[at.index + 1];
  Vec2 dir = (ta + (tb - ta) * at.fraction).Normalized();
  // Opposite tangents can cancel out when blended, so the chord between the two vertices takes
  // over, then up.
  if (dir == Vec2{}) dir = (vertices_[at.index + 1] - vertices_[at.index]).Normalized();
  if (dir == Vec2{}) dir = Vec2::Up();
  return at.backwards ? -dir : dir;
}

// Projects p onto each piece, clamped to its ends, and turns the best fraction into a distance.
// Among equally near pieces the earliest wins; a lone vertex gives 0.
float VertexPath::GetClosestDistanceAlongPath(Vec2 p) const {
  float best = std::numeric_limits<float>::infinity(), bestDistance = 0;
  for (size_t i = 0; i + 1 < vertices_.size(); ++i) {
    const Vec2 a = vertices_[i], ab = vertices_[i + 1] - a;
    const float len2 = ab.SqrMagnitude();
    const float t = len2 > 0 ? math::Clamp01(Vec2::Dot(p - a, ab) / len2) : 0.0f;
    const float d2 = (a + ab * t - p).SqrMagnitude();
    if (d2 < best) {
      best = d2;
      bestDistance = distances_[i] + (distances_[i + 1] - distances_[i]) * t;
    }
  }
  return bestDistance;
}

}  // namespace engine
