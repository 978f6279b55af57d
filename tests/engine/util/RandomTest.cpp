/*
 * Checks a seeded random generator for repeatability, bounds and distribution. Seeds are fixed, so
 * the statistical tests give the same result on every run, and their tolerances are several
 * standard deviations wide. Several tests also count draws by comparing the next raw number with
 * that of a twin generator, because an extra or missing draw would shift everything that follows.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace engine {
namespace {

// Takes the generator by reference, so the caller's state moves on by n draws.
std::vector<uint32_t> Draw(Random& r, int n) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.NextUInt());
  return out;
}

TEST(Random, MatchesThePublishedPcg32Sequence) {
  // Reference output of PCG32 seeded with 42 on stream 54; a change here changes every replay.
  Random r(42);
  EXPECT_EQ(Draw(r, 6), (std::vector<uint32_t>{0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu,
                                               0xcbed606eu}));
}

TEST(Random, SeedRestartsAndCopiesContinueIdentically) {
  Random a(7);
  const auto first = Draw(a, 20);
  a.Seed(7);
  EXPECT_EQ(Draw(a, 20), first);

  Random b(8);
  EXPECT_NE(Draw(b, 20), first);

  // Copied after 20 draws from the reseeded state, so this compares streams continuing from the
  // middle, not from the seed.
  Random c = a;
  EXPECT_EQ(Draw(c, 50), Draw(a, 50));
}

TEST(Random, ValueStaysInUnitIntervalAndAveragesHalf) {
  Random r(1);
  double sum = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  EXPECT_NEAR(sum / n, 0.5, 0.01);
}

TEST(Random, FloatRangeStaysInsideItsBounds) {
  struct Case {
    float min, max;
  };
  // Includes equal bounds, which leave one possible value, and reversed ones, which cover the same
  // interval. Near 1e6 neighbouring floats are 1/16 apart, so rounding could easily push a result
  // past a bound.
  const Case cases[] = {{0, 1}, {-5, 5}, {3, 3}, {10, -10}, {1e6f, 1e6f + 1}, {-1e-3f, 1e-3f}};
  Random r(3);
  for (const Case& c : cases) {
    const float lo = std::fmin(c.min, c.max), hi = std::fmax(c.min, c.max);
    // Each extreme starts at the opposite bound, so only actual draws can move it into place.
    float seenLo = hi, seenHi = lo;
    for (int i = 0; i < 2000; ++i) {
      const float v = r.Range(c.min, c.max);
      ASSERT_GE(v, lo) << c.min << ".." << c.max;
      ASSERT_LE(v, hi) << c.min << ".." << c.max;
      seenLo = std::fmin(seenLo, v);
      seenHi = std::fmax(seenHi, v);
    }
    // The draws cover the interval, not one corner of it.
    EXPECT_LE(seenLo, lo + (hi - lo) * 0.05f) << c.min << ".." << c.max;
    EXPECT_GE(seenHi, hi - (hi - lo) * 0.05f) << c.min << ".." << c.max;
  }
}

TEST(Random, IntRangeExcludesMaxAndReachesEveryValue) {
  struct Case {
    int min, maxExclusive;
    std::set<int> expected;
  };
  // The last two cases sit at the limits of int, where computing the span or adding the offset
  // carelessly would overflow.
  const Case cases[] = {
      {0, 1, {0}},
      {-3, 3, {-3, -2, -1, 0, 1, 2}},
      {INT_MAX - 1, INT_MAX, {INT_MAX - 1}},
      {INT_MIN, INT_MIN + 2, {INT_MIN, INT_MIN + 1}},
  };
  Random r(11);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) seen.insert(r.Range(c.min, c.maxExclusive));
    EXPECT_EQ(seen, c.expected) << c.min << ".." << c.maxExclusive;
  }
}

TEST(Random, EmptyIntRangeReturnsMinWithoutDrawing) {
  const std::pair<int, int> cases[] = {{5, 5}, {7, 3}, {INT_MAX, INT_MIN}};
  for (auto [min, max] : cases) {
    // Twins with the same seed: if the empty range used a draw, their next numbers would differ.
    Random r(5), fresh(5);
    EXPECT_EQ(r.Range(min, max), min);
    EXPECT_EQ(r.NextUInt(), fresh.NextUInt()) << "Range(" << min << ", " << max << ") consumed a draw";
  }
}

TEST(Random, IntRangeIsUnbiasedForSpansThatDoNotDivideTheGenerator) {
  // A span of 3 * 2^30: plain modulo would put half of all draws into the lowest third.
  const int min = INT_MIN;
  // Worked out in 64 bits because 3 * 2^30 does not fit an int; the sum, 2^30, does. Modulo would
  // fold the fourth quarter of the 2^32 outputs onto the first, giving the lowest third two
  // quarters of the draws.
  const int max = static_cast<int>(static_cast<int64_t>(INT_MIN) + (int64_t{3} << 30));
  const int64_t third = int64_t{1} << 30;
  Random r(99);
  int low = 0;
  const int n = 30000;
  for (int i = 0; i < n; ++i) {
    const int v = r.Range(min, max);
    ASSERT_GE(v, min);
    ASSERT_LT(v, max);
    // Widened before subtracting, as v - min can exceed INT_MAX.
    low += static_cast<int64_t>(v) - min < third;
  }
  EXPECT_NEAR(static_cast<double>(low) / n, 1.0 / 3.0, 0.02);
}

TEST(Random, FullIntRangeCoversBothSigns) {
  Random r(2);
  int negative = 0;
  for (int i = 0; i < 1000; ++i) negative += r.Range(INT_MIN, INT_MAX) < 0;
  EXPECT_GT(negative, 400);
  EXPECT_LT(negative, 600);
}

TEST(Random, CirclePointsLieInsideAndOnTheUnitCircle) {
  Random r(17);
  int quadrants[4] = {0, 0, 0, 0};
  int inner = 0;
  for (int i = 0; i < 4000; ++i) {
    const Vec2 p = r.InsideUnitCircle();
    ASSERT_LE(p.SqrMagnitude(), 1.0f);
    // Bit 0 of the index is the sign of x and bit 1 that of y, so (-0.5, 0.5) counts in slot 2.
    quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)]++;
    inner += p.Magnitude() < 0.5f;
    const Vec2 q = r.OnUnitCircle();
    ASSERT_NEAR(q.Magnitude(), 1.0f, 1e-5f);
  }
  for (int q : quadrants) EXPECT_NEAR(q, 1000, 120);
  // Uniform over the area: a quarter of the points fall within half the radius.
  EXPECT_NEAR(inner, 1000, 120);
}

TEST(Random, ChanceHonoursItsProbabilityAndAlwaysDrawsOnce) {
  struct Case {
    float p;
    double expectedRate;
  };
  // Negative and NAN probabilities count as 0, and those above 1 as certain.
  const Case cases[] = {{0, 0}, {-1, 0}, {NAN, 0}, {1, 1}, {2, 1}, {0.25f, 0.25}};
  for (const Case& c : cases) {
    Random r(23);
    int hits = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) hits += r.Chance(c.p);
    EXPECT_NEAR(static_cast<double>(hits) / n, c.expectedRate, 0.015) << "p = " << c.p;

    Random fresh(23);
    // Even the certain outcomes must use one draw per call, so changing a probability does not
    // shift later random numbers.
    for (int i = 0; i < n; ++i) fresh.NextUInt();
    EXPECT_EQ(r.NextUInt(), fresh.NextUInt()) << "p = " << c.p;
  }
}

}  // namespace
}  // namespace engine
