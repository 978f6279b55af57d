/*
 * Checks curves from their construction to their use as a track measured by distance. A BezierPath
 * is built from anchors, interleaved points or JSON, and a VertexPath then samples it into
 * vertices with cumulative distances. Queries turn a distance into a point or direction, or a
 * point back into a distance, with an end instruction deciding what happens beyond the ends. Most
 * expected values come from two simple shapes, a straight line and a near-circle, where the answer
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/paths/BezierPath.h"
#include "engine/paths/VertexPath.h"

namespace engine {
namespace {

using End = EndOfPathInstruction;

// Copies both arguments into locals, so each expression is evaluated once although two components
// are compared. The do/while makes it a single statement, usable as an unbraced loop body. A bare
// brace list as an argument would be split at its comma, so write Vec2(1, 0) instead.
#define EXPECT_VEC_NEAR(a, b, tol)                                  \
  do {                                                              \
    const Vec2 a_ = (a), b_ = (b);                                  \
    EXPECT_NEAR(a_.x, b_.x, tol) << "x of " #a;                     \
    EXPECT_NEAR(a_.y, b_.y, tol) << "y of " #a;                     \
  } while (0)

// A refused path is recorded as a failure but still returned, because gtest's ASSERT macros cannot
// be used in a function that returns a value. Text that is not valid JSON throws from parse
// instead.
BezierPath ParsePath(const char* text) {
  BezierPath path;
  std::string error;
  EXPECT_TRUE(BezierPath::FromJson(nlohmann::json::parse(text), path, error)) << text << ": " << error;
  return path;
}

// Lies on the x axis from the origin, so a distance along it equals the x coordinate.
VertexPath Line10() { return VertexPath(BezierPath::FromAnchors({{0, 0}, {10, 0}}, false), 0.1f); }

// Four anchors on a circle of radius 5 around the origin, counter-clockwise from (5, 0).
VertexPath Circle5(float spacing = 0.05f) {
  return VertexPath(BezierPath::FromAnchors({{5, 0}, {0, 5}, {-5, 0}, {0, -5}}, true), spacing);
}

TEST(BezierPath, AutomaticControlsPassThroughAnchorsSmoothly) {
  const std::vector<Vec2> anchors = {{0, 0}, {3, 4}, {6, 0}, {9, 5}};
  for (bool closed : {false, true}) {
    const BezierPath p = BezierPath::FromAnchors(anchors, closed);
    ASSERT_EQ(p.AnchorCount(), 4);
    // Asserted rather than expected, because the loop below uses the segment number to index the
    // anchors.
    ASSERT_EQ(p.SegmentCount(), closed ? 4 : 3);
    for (int s = 0; s < p.SegmentCount(); ++s) {
      EXPECT_VEC_NEAR(p.Evaluate(s, 0), anchors[static_cast<size_t>(s)], 1e-5f);
      // The modulo matters for the closed path: segment 3 ends at anchor 4 % 4 = 0. The open path
      // stops at segment 2, which ends at anchor 3.
      EXPECT_VEC_NEAR(p.Evaluate(s, 1), anchors[static_cast<size_t>(s + 1) % 4], 1e-5f);
      const int next = (s + 1) % p.SegmentCount();
      // The last open segment has no successor; without this skip its end would be compared with
      // the start of segment 0.
      if (!closed && s + 1 == p.SegmentCount()) continue;
      // The curve leaves each anchor in the direction it arrived.
      EXPECT_VEC_NEAR(p.Derivative(s, 1).Normalized(), p.Derivative(next, 0).Normalized(), 1e-5f);
    }
  }
}

TEST(BezierPath, FromPointsChecksTheInterleavedCount) {
  struct Case {
    size_t count;
    bool closed, ok;
  };
  // Each segment adds two controls and one anchor. An open path therefore needs 3n + 1 points with
  // n at least 1 (4, 7), while a closed one reuses its first anchor and needs 3n (3, 6).
  const Case cases[] = {{1, false, false}, {3, false, false}, {4, false, true}, {5, false, false}, {7, false, true},
                        {2, true, false},  {3, true, true},   {4, true, false}, {6, true, true}};
  for (const Case& c : cases) {
    std::vector<Vec2> points;
    for (size_t i = 0; i < c.count; ++i) points.push_back({static_cast<float>(i), 0});
    BezierPath out;
    std::string error;
    EXPECT_EQ(BezierPath::FromPoints(points, c.closed, out, error), c.ok) << c.count << (c.closed ? " closed" : " open");
    if (!c.ok) {
      EXPECT_NE(error.find(std::to_string(c.count)), std::string::npos) << error;
    }
  }
  BezierPath out;
  std::string error;
  // Four points are a valid open count, so only the NAN can cause the refusal. The error counts
  // points from 0.
  EXPECT_FALSE(BezierPath::FromPoints({{0, 0}, {1, NAN}, {2, 0}, {3, 0}}, false, out, error));
  EXPECT_NE(error.find("point 1"), std::string::npos) << error;
}

TEST(BezierPath, JsonWithExplicitControlsInterleavesThem) {
  const BezierPath open = ParsePath(R"({"points": [[0, 0], [10, 0], [10, 10]], "controls": [[1, 1], [2, 2], [3, 3], [4, 4]]})");
  EXPECT_FALSE(open.Closed());
  // Controls are taken in pairs, one pair between each two neighbouring anchors: three open
  // anchors have two gaps and use four controls.
  EXPECT_EQ(open.Points(), (std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}, {10, 0}, {3, 3}, {4, 4}, {10, 10}}));

  const BezierPath closed =
      ParsePath(R"({"points": [[0, 0], [10, 0]], "closed": true, "controls": [[1, 1], [2, 2], [3, 3], [4, 4]]})");
  EXPECT_TRUE(closed.Closed());
  EXPECT_EQ(closed.SegmentCount(), 2);
  // The closing segment takes the last pair of controls and ends on the first anchor, which the
  // JSON does not repeat.
  EXPECT_EQ(closed.SegmentPoints(1), (std::array<Vec2, 4>{Vec2{10, 0}, {3, 3}, {4, 4}, {0, 0}}));

  const BezierPath automatic = ParsePath(R"({"points": [[0, 0], [4, 0], [8, 3]], "controls": "auto"})");
  EXPECT_EQ(automatic.Points(), BezierPath::FromAnchors({{0, 0}, {4, 0}, {8, 3}}, false).Points());
}

TEST(BezierPath, JsonErrorsNameTheMember) {
  struct Case {
    const char* json;
    const char* errorPart;
  };
  // Control counts follow from the segments, two for each: 2 open anchors make 1 segment and need
  // 2, and 3 closed anchors make 3 and need 6. The value 1e40 is finite as a double but beyond the
  // largest float, about 3.4e38, so it is refused as well.
  const Case cases[] = {
      {R"([[0, 0], [1, 1]])", "expected an object with \"points\""},
      {R"({"closed": true})", "missing \"points\""},
      {R"({"points": [[0, 0]]})", "at least 2 anchors, got 1"},
      {R"({"points": "none"})", "points must be an array"},
      {R"({"points": [[0, 0], [1]]})", "points[1]: expected [x, y]"},
      {R"({"points": [[0, 0], [1, "y"]]})", "points[1]: expected [x, y]"},
      {R"({"points": [[0, 0], [1, 1e40]]})", "points[1]: [1,1e+40] is not a pair of finite numbers"},
      {R"({"points": [[0, 0], [1, 1]], "closed": "yes"})", "closed must be true or false"},
      {R"({"points": [[0, 0], [1, 1]], "closed": true})", "closed path with automatic controls needs at least 3"},
      {R"({"points": [[0, 0], [1, 1]], "controls": "smooth"})", "controls must be \"auto\" or an array"},
      {R"({"points": [[0, 0], [1, 1]], "controls": [[0, 1]]})", "controls has 1 points but 2 open anchors need 2"},
      {R"({"points": [[0, 0], [1, 1], [2, 0]], "closed": true, "controls": [[0, 1], [1, 2], [2, 3], [3, 4]]})",
       "controls has 4 points but 3 closed anchors need 6"},
      {R"({"points": [[0, 0], [1, 1]], "controls": [[0, 1], [0, null]]})", "controls[1]: expected [x, y]"},
      {R"({"points": [[0, 0], [1, 1]], "spacing": 2})", "unknown member \"spacing\""},
  };
  for (const Case& c : cases) {
    // Starts with recognisable content, so a failed load that had already written part of its
    // result would show up in the comparison with before.
    BezierPath path = BezierPath::FromAnchors({{7, 7}, {8, 8}}, false);
    const auto before = path.Points();
    std::string error;
    EXPECT_FALSE(BezierPath::FromJson(nlohmann::json::parse(c.json), path, error)) << c.json;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.json << " gave: " << error;
    EXPECT_EQ(path.Points(), before) << c.json;
  }
}

TEST(VertexPath, StraightLineLengthAndEvenSpacing) {
  const VertexPath line = Line10();
  EXPECT_NEAR(line.Length(), 10, 1e-4f);
  ASSERT_EQ(line.Vertices().size(), line.Distances().size());
  // 10 / 0.1 gives 100 steps plus the starting vertex; the tolerance allows for rounding to add or
  // drop one.
  EXPECT_NEAR(static_cast<float>(line.Vertices().size()), 101, 1);
  // Leaves out the last vertex, which is tied to the end of the path and not to a multiple of the
  // spacing.
  for (size_t i = 0; i + 1 < line.Vertices().size(); ++i) {
    EXPECT_NEAR(line.Distances()[i], 0.1f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(line.Vertices()[i].x, line.Distances()[i], 1e-4f);
  }
  EXPECT_EQ(line.Vertices().back(), Vec2(10, 0));
}

TEST(VertexPath, EachEndInstructionOnAnOpenLine) {
  struct Case {
    float distance;
    End end;
    Vec2 point, direction;
  };
  const Vec2 fwd{1, 0}, back{-1, 0};
  // Loop wraps by the length of 10, so 25 gives 5 and -1 gives 9. Reverse has a period of 20: 12
  // is 20 - 12 = 8 on the way back, 23 is 3 going forward again, and -2 is 2 facing back. Stop
  // clamps, so infinities land on the ends. NAN falls back to the start under all three.
  const Case cases[] = {
      {2.5f, End::Loop, {2.5f, 0}, fwd},     {12, End::Loop, {2, 0}, fwd},       {-1, End::Loop, {9, 0}, fwd},
      {25, End::Loop, {5, 0}, fwd},          {INFINITY, End::Loop, {0, 0}, fwd}, {NAN, End::Loop, {0, 0}, fwd},
      {2.5f, End::Reverse, {2.5f, 0}, fwd},  {12, End::Reverse, {8, 0}, back},   {19, End::Reverse, {1, 0}, back},
      {23, End::Reverse, {3, 0}, fwd},       {-2, End::Reverse, {2, 0}, back},   {NAN, End::Reverse, {0, 0}, fwd},
      {2.5f, End::Stop, {2.5f, 0}, fwd},     {12, End::Stop, {10, 0}, fwd},      {-5, End::Stop, {0, 0}, fwd},
      {INFINITY, End::Stop, {10, 0}, fwd},   {-INFINITY, End::Stop, {0, 0}, fwd}, {NAN, End::Stop, {0, 0}, fwd},
  };
  const VertexPath line = Line10();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "d = " << c.distance << ", " << EndOfPathInstructionName(c.end));
    EXPECT_VEC_NEAR(line.GetPointAtDistance(c.distance, c.end), c.point, 1e-3f);
    EXPECT_VEC_NEAR(line.GetDirectionAtDistance(c.distance, c.end), c.direction, 1e-4f);
    // The first argument is an offset added to the local result; it must not affect how the
    // distance is resolved.
    EXPECT_VEC_NEAR(line.GetWorldPointAtDistance({100, -50}, c.distance, c.end), c.point + Vec2(100, -50), 1e-3f);
  }
}

TEST(VertexPath, CurvedPathMeasuresArcLengthAndKeepsDirectionTangent) {
  const VertexPath circle = Circle5();
  EXPECT_TRUE(circle.Closed());
  // Cubic curves only approximate a circle, so the length may differ from 2 * pi * 5, about 31.4,
  // by one percent.
  EXPECT_NEAR(circle.Length(), 2 * kPi * 5, 0.01f * 2 * kPi * 5);
  const auto& v = circle.Vertices();
  // Stops before the final chord, which covers whatever length remains and may be shorter than the
  // spacing.
  for (size_t i = 0; i + 2 < v.size(); ++i) {
    // Evenly spaced along the curve: chords of equal arcs are equal.
    ASSERT_NEAR(Vec2::Distance(v[i], v[i + 1]), 0.05f, 1e-3f) << i;
  }
  for (float d = 0.3f; d < circle.Length(); d += 1.7f) {
    SCOPED_TRACE(testing::Message() << "d = " << d);
    const Vec2 p = circle.GetPointAtDistance(d);
    EXPECT_NEAR(p.Magnitude(), 5, 0.06f);
    const Vec2 dir = circle.GetDirectionAtDistance(d);
    EXPECT_NEAR(dir.Magnitude(), 1, 1e-5f);
    // A central difference: the line between the points 0.01 before and after d approximates the
    // tangent there, independently of how the path computes its direction.
    const Vec2 chord = (circle.GetPointAtDistance(d + 0.01f) - circle.GetPointAtDistance(d - 0.01f)).Normalized();
    EXPECT_VEC_NEAR(dir, chord, 2e-3f);
    // Scaling by 1.2 moves the point straight outwards from the centre, to a radius of about 6.
    // The nearest place on the path is still p, so the search must give d back.
    EXPECT_NEAR(circle.GetClosestDistanceAlongPath(p * 1.2f), d, 0.02f);
  }
}

TEST(VertexPath, ClosedLoopIsContinuousAcrossItsStart) {
  const VertexPath circle = Circle5();
  const float L = circle.Length();
  // The first vertex is repeated at the end, so the closing stretch is stored like any other. The
  // comparison is exact because even a tiny gap would be a seam.
  EXPECT_EQ(circle.Vertices().front(), circle.Vertices().back());
  EXPECT_VEC_NEAR(circle.GetPointAtDistance(L), Vec2(5, 0), 1e-4f);
  // The two samples are 0.002 apart along the curve, so a tolerance of 0.003 leaves little room
  // for a jump at the seam.
  EXPECT_VEC_NEAR(circle.GetPointAtDistance(L - 0.001f), circle.GetPointAtDistance(0.001f), 3e-3f);
  EXPECT_VEC_NEAR(circle.GetDirectionAtDistance(L - 0.001f), circle.GetDirectionAtDistance(0.001f), 1e-3f);
  EXPECT_VEC_NEAR(circle.GetDirectionAtDistance(0), Vec2(0, 1), 1e-3f);
  EXPECT_VEC_NEAR(circle.GetPointAtDistance(L + 3), circle.GetPointAtDistance(3), 1e-3f);
  EXPECT_VEC_NEAR(circle.GetPointAtDistance(-3), circle.GetPointAtDistance(L - 3), 1e-3f);
}

TEST(VertexPath, ClosestDistanceOnALine) {
  const VertexPath line = Line10();
  struct Case {
    Vec2 p;
    float expected;
  };
  // Points beside the line project straight onto it, whatever their height. Those beyond an end
  // clamp to it: x = -5 gives 0 and x = 15 gives 10.
  const Case cases[] = {{{3, 2}, 3}, {{7.25f, -4}, 7.25f}, {{-5, 1}, 0}, {{15, 0}, 10}};
  for (const Case& c : cases) EXPECT_NEAR(line.GetClosestDistanceAlongPath(c.p), c.expected, 1e-3f) << c.p.x;
  // The path's offset is taken off first: (103, 2) - (100, 0) leaves (3, 2), the first case above.
  EXPECT_NEAR(line.GetClosestDistanceAlongPathWorld({100, 0}, {103, 2}), 3, 1e-3f);
}

TEST(VertexPath, ControlsOnTheirAnchorsStillGiveADirection) {
  BezierPath path;
  std::string error;
  // With each control on its anchor, the curve's derivative is zero at both ends, so normalizing
  // it there yields no direction. The path must still report (1, 0) at distances 0 and 10.
  ASSERT_TRUE(BezierPath::FromPoints({{0, 0}, {0, 0}, {10, 0}, {10, 0}}, false, path, error)) << error;
  const VertexPath vp(path, 0.1f);
  EXPECT_NEAR(vp.Length(), 10, 1e-3f);
  for (float d : {0.0f, 5.0f, 10.0f}) EXPECT_VEC_NEAR(vp.GetDirectionAtDistance(d, End::Stop), Vec2(1, 0), 1e-4f);
}

TEST(VertexPath, DegenerateInputsGiveASinglePoint) {
  // A path without length still answers queries: it stays at its one point, here the origin, and
  // reports (0, 1) as its direction.
  const VertexPath empty;
  EXPECT_EQ(empty.Length(), 0);
  EXPECT_EQ(empty.GetPointAtDistance(5, End::Reverse), Vec2(0, 0));
  EXPECT_EQ(empty.GetDirectionAtDistance(5), Vec2(0, 1));
  EXPECT_EQ(empty.GetClosestDistanceAlongPath({3, 3}), 0);

  const VertexPath dot(BezierPath::FromAnchors({{2, 3}}, true));
  EXPECT_EQ(dot.Length(), 0);
  EXPECT_EQ(dot.GetPointAtDistance(1), Vec2(2, 3));

  const VertexPath stacked(BezierPath::FromAnchors({{2, 3}, {2, 3}}, false));
  EXPECT_EQ(stacked.Length(), 0);
  EXPECT_EQ(stacked.GetPointAtDistance(1, End::Stop), Vec2(2, 3));
  EXPECT_EQ(stacked.GetDirectionAtDistance(1), Vec2(0, 1));

  // Must exist before the broken path is built, since the warning is logged during construction.
  // Console output is a static setting, so it is switched back on straight afterwards.
  LogCapture log;
  Log::SetConsoleEnabled(false);
  const VertexPath broken(BezierPath::FromAnchors({{0, 0}, {NAN, 1}}, false));
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(broken.Length(), 0);
  EXPECT_EQ(broken.GetPointAtDistance(1), Vec2(0, 0));
  EXPECT_TRUE(log.Contains("non-finite point", LogLevel::Warning));
}

TEST(VertexPath, SpacingFallsBackAndIsCappedByTheVertexLimit) {
  const BezierPath line = BezierPath::FromAnchors({{0, 0}, {10, 0}}, false);
  // A spacing that is zero, negative or not finite is replaced by the default instead of being
  // clamped.
  for (float bad : {0.0f, -1.0f, NAN, INFINITY}) EXPECT_EQ(VertexPath(line, bad).Spacing(), VertexPath::kDefaultSpacing) << bad;

  // At the requested spacing this would take 1e6 / 0.001 = 1e9 vertices. The limit makes the steps
  // coarser but must not shorten the path or shift positions along it.
  const VertexPath huge(BezierPath::FromAnchors({{0, 0}, {1e6f, 0}}, false), 0.001f);
  EXPECT_LE(huge.Vertices().size(), static_cast<size_t>(VertexPath::kMaxVertices) + 2);
  EXPECT_NEAR(huge.Length(), 1e6f, 1);
  EXPECT_NEAR(huge.GetPointAtDistance(250000, End::Stop).x, 250000, 1);

  // The spacing exceeds the whole length, so just the two ends remain and the point at 4 has to be
  // interpolated between them.
  const VertexPath coarse(line, 50);
  EXPECT_EQ(coarse.Vertices().size(), 2u);
  EXPECT_VEC_NEAR(coarse.GetPointAtDistance(4), Vec2(4, 0), 1e-4f);
}

TEST(EndOfPathInstruction, NamesRoundTrip) {
  for (End e : {End::Loop, End::Reverse, End::Stop}) {
    End parsed = End::Loop;
    EXPECT_TRUE(ParseEndOfPathInstruction(EndOfPathInstructionName(e), parsed));
    EXPECT_EQ(parsed, e);
  }
  // Starts as Stop so that a parser writing Loop despite reporting failure would be noticed.
  End unchanged = End::Stop;
  EXPECT_FALSE(ParseEndOfPathInstruction("Loop", unchanged));
  EXPECT_EQ(unchanged, End::Stop);
  EXPECT_EQ(static_cast<int>(End::Reverse), 1);
}

}  // namespace
}  // namespace engine
