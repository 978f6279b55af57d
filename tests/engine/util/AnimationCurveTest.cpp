/*
 * Checks curves made of keys with a time, a value and two slopes, evaluated by cubic Hermite
 * interpolation between neighbouring keys. Curves come from a list of keys, from named presets
 * stretched between two points, or from JSON, which can hold either form. Outside the range of its
 * keys a curve keeps its first or last value. The tests are mostly tables of inputs with
 * hand-computed results, and the JSON error table also checks that a failed read leaves the target
 * curve untouched.
 */
#include "engine/assets/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Key = AnimationCurve::Keyframe;

TEST(AnimationCurve, EvaluatesKeysExactlyAndClampsOutsideTheirRange) {
  // The outer slopes are not all zero: the first key leaves with slope 2, yet times before it must
  // still give exactly 1 and not follow that slope.
  const AnimationCurve c({{0, 1, 0, 2}, {1, 3, -1, 0.5f}, {4, -2, 0, 0}});
  struct Case {
    float t, expected;
  };
  // NaN has no place in the order of times; it is expected to give the first key's value.
  const Case cases[] = {{0, 1}, {1, 3}, {4, -2}, {-10, 1}, {-0.001f, 1}, {4.5f, -2}, {1e30f, -2}, {-INFINITY, 1},
                        {INFINITY, -2}, {NAN, 1}};
  for (const Case& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.expected) << "t = " << k.t;
}

TEST(AnimationCurve, InterpolatesWithHermiteTangents) {
  struct Case {
    Key a, b;
    float t, expected;
  };
  // Slopes are per unit of time, so they are multiplied by the length of the span. In the last row
  // the arriving slope has weight -0.125 at the middle, times slope 1 and span 2, which gives
  // -0.25. In the flat row, 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  const Case cases[] = {
      {{0, 0, 0, 1}, {1, 1, 1, 0}, 0.3f, 0.3f},         // slope-matching tangents: a straight line
      {{0, 0, 0, 0}, {1, 1, 0, 0}, 0.25f, 0.15625f},    // flat tangents: smoothstep
      {{0, 0, 0, 1}, {1, 0, -1, 0}, 0.5f, 0.25f},       // equal values, rising then falling: a hump
      {{2, 10, 0, 0}, {4, 20, 0, 0}, 3, 15},            // symmetric about the middle of a longer span
      {{0, 0, 0, 0}, {2, 0, 1, 0}, 1, -0.25f},          // arriving with slope 1 dips below first
  };
  for (const Case& c : cases)
    EXPECT_NEAR(AnimationCurve({c.a, c.b}).Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
}

TEST(AnimationCurve, EmptyAndSingleKeyAndUnsortedCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  const AnimationCurve single({{3, 7, 0, 0}});
  EXPECT_EQ(single.Evaluate(-1), 7);
  EXPECT_EQ(single.Evaluate(3), 7);
  EXPECT_EQ(single.Evaluate(9), 7);

  // The constructor sorts by time. With slope 10 on both keys the curve is the straight line from
  // 0 to 10, hence 5 at the middle.
  const AnimationCurve unsorted({{1, 10, 10, 10}, {0, 0, 10, 10}});
  EXPECT_EQ(unsorted.Keys().front().time, 0);
  EXPECT_NEAR(unsorted.Evaluate(0.5f), 5, 1e-5f);
  EXPECT_EQ(unsorted.StartTime(), 0);
  EXPECT_EQ(unsorted.EndTime(), 1);

  // Two keys at one time form a step, and evaluation never divides by the zero gap.
  const AnimationCurve step({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
  EXPECT_EQ(step.Evaluate(0.999f), 0);
  EXPECT_EQ(step.Evaluate(1.5f), 5);
}

TEST(AnimationCurve, PresetsOnTheUnitSquare) {
  struct Case {
    const char* name;
    float t, expected;
  };
  // easeIn is t squared, so 0.1 gives 0.01; easeOut is 1 - (1 - t) squared, so 0.9 gives 0.99. The
  // last two rows lie outside the unit range and are clamped.
  const Case cases[] = {
      {"linear", 0.3f, 0.3f},     {"linear", 1, 1},          {"easeInOut", 0.25f, 0.15625f},
      {"easeInOut", 0.5f, 0.5f},  {"easeIn", 0.5f, 0.25f},   {"easeIn", 0.1f, 0.01f},
      {"easeOut", 0.5f, 0.75f},   {"easeOut", 0.9f, 0.99f},  {"constant0", 0.7f, 0},
      {"constant1", 0.2f, 1},     {"easeIn", -1, 0},         {"easeOut", 2, 1},
  };
  for (const Case& c : cases) {
    const auto curve = AnimationCurve::FromPreset(c.name);
    ASSERT_TRUE(curve) << c.name;
    EXPECT_NEAR(curve->Evaluate(c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
  }
  // Names are matched with case, and an unknown or empty name gives no curve instead of a default.
  EXPECT_FALSE(AnimationCurve::FromPreset("EaseInOut"));
  EXPECT_FALSE(AnimationCurve::FromPreset(""));
  for (std::string_view name : AnimationCurve::PresetNames()) EXPECT_TRUE(AnimationCurve::FromPreset(name)) << name;
}

TEST(AnimationCurve, PresetsStretchOntoAnyInterval) {
  // Arguments are start time, start value, end time, end value. Time 2.5 is a quarter of the way
  // from 2 to 4, so the line gives 10 + 0.25 * 10 = 12.5 and the smooth curve 10 + 0.15625 * 10 =
  // 11.5625.
  EXPECT_NEAR(AnimationCurve::Linear(2, 10, 4, 20).Evaluate(2.5f), 12.5f, 1e-4f);
  EXPECT_NEAR(AnimationCurve::EaseInOut(2, 10, 4, 20).Evaluate(2.5f), 11.5625f, 1e-4f);
  EXPECT_NEAR(AnimationCurve::EaseIn(2, 10, 4, 20).Evaluate(3), 12.5f, 1e-4f);
  EXPECT_NEAR(AnimationCurve::EaseOut(0, 1, 2, 0).Evaluate(1), 0.25f, 1e-4f);  // falling: 1 - 0.75
  EXPECT_EQ(AnimationCurve::Linear(2, 10, 4, 20).Evaluate(0), 10);
  EXPECT_EQ(AnimationCurve::Linear(2, 10, 4, 20).Evaluate(5), 20);
  EXPECT_EQ(AnimationCurve::Constant(0.4f).Evaluate(-3), 0.4f);
  EXPECT_EQ(AnimationCurve::Constant(0.4f).Evaluate(0.5f), 0.4f);
  // constant1 holds the end value, here 8, over its whole length and never shows the start value
  // 3.
  EXPECT_EQ(AnimationCurve::FromPreset("constant1", 0, 3, 1, 8)->Evaluate(0.1f), 8);
}

TEST(AnimationCurve, ReadsEachJsonForm) {
  struct Case {
    const char* json;
    float t, expected;
  };
  // Missing ends default to (0, 0) and (1, 1). The third row therefore runs from (0, 0) to (2, 4):
  // time 1 is halfway, where easeOut gives 0.75, and 0.75 * 4 = 3.
  const Case cases[] = {
      {R"("easeIn")", 0.5f, 0.25f},
      {R"({"preset": "linear", "from": [0, 1], "to": [2, 0]})", 0.5f, 0.75f},
      {R"({"preset": "easeOut", "to": [2, 4]})", 1, 3},
      {R"({"preset": "easeInOut"})", 0.5f, 0.5f},
      {R"({"keys": [[0, 0, 0, 1], [1, 1, 1, 0]]})", 0.4f, 0.4f},
      {R"({"keys": [[5, 2, 0, 0]]})", 0, 2},
  };
  for (const Case& c : cases) {
    AnimationCurve curve;
    std::string error;
    ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(c.json), curve, error)) << c.json << ": " << error;
    EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << c.json;
  }
}

TEST(AnimationCurve, JsonErrorsNameTheProblemAndLeaveTheCurveAlone) {
  struct Case {
    const char* json;
    const char* errorPart;
  };
  // JSON is stricter than the constructor: key times must strictly increase, so unsorted or equal
  // times are refused instead of being sorted or forming a step. 1e39 is a valid JSON number but
  // exceeds the float range of about 3.4e38, so it is refused as not finite.
  const Case cases[] = {
      {R"("wobble")", "unknown preset \"wobble\" (known: linear, easeInOut"},
      {R"(5)", "expected a preset name or an object"},
      {R"({})", "needs \"keys\" or \"preset\""},
      {R"({"keys": [[0, 0, 0, 0]], "preset": "linear"})", "not both"},
      {R"({"keys": [[0, 0, 0, 0]], "from": [0, 0]})", "unknown member \"from\""},
      {R"({"preset": "linear", "speed": 2})", "unknown member \"speed\""},
      {R"({"keys": {}})", "keys must be an array"},
      {R"({"keys": []})", "keys is empty"},
      {R"({"keys": [[0, 0, 0]]})", "keys[0]: expected [time, value, inTangent, outTangent]"},
      {R"({"keys": [[0, 0, 0, 0], [1, "a", 0, 0]]})", "keys[1][1]: expected a number"},
      {R"({"keys": [[0, 1e39, 0, 0]]})", "keys[0][1]: 1e+39 is not a finite number"},
      {R"({"keys": [[0, 0, 0, 0], [2, 0, 0, 0], [1, 0, 0, 0]]})", "keys[2][0]: time 1 is not after the previous key's 2"},
      {R"({"keys": [[0, 0, 0, 0], [0, 1, 0, 0]]})", "keys[1][0]: time 0 is not after"},
      {R"({"preset": 3})", "preset must be a name string"},
      {R"({"preset": "bounce"})", "unknown preset \"bounce\""},
      {R"({"preset": "linear", "to": [1]})", "to: expected [time, value]"},
      {R"({"preset": "linear", "from": [0, null]})", "from[1]: expected a number"},
      {R"({"preset": "linear", "from": [1, 0], "to": [1, 1]})", "\"to\" time 1 must be after \"from\" time 1"},
  };
  for (const Case& c : cases) {
    // Starts from a recognisable curve, so that a reader which stored some keys before meeting a
    // bad one would fail the comparison at the end.
    AnimationCurve curve = AnimationCurve::Constant(42);
    std::string error;
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(c.json), curve, error)) << c.json;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.json << " gave: " << error;
    EXPECT_EQ(curve, AnimationCurve::Constant(42)) << c.json;
  }
}

}  // namespace
}  // namespace engine
