/*
 * These tests pin down small value helpers by comparing them with hand-worked results. The vector
 * helpers return a new value with one component replaced or offsets added, the colour helper
 * shifts alpha alone, and the layer helper tests one bit of an int mask. The cases share no state,
 * so they can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/ColorExtensions.h"
#include "engine/core/LayerMaskExtension.h"
#include "engine/core/VectorExtensions.h"

namespace engine {
namespace {

TEST(VectorExtensions, ReplaceOrAddComponentsAndKeepTheRest) {
  const Vec2 v2{1, 2};
  const Vec3 v3{1, 2, 3};
  EXPECT_EQ(VectorExtensions::SetX(v2, 9), Vec2(9, 2));
  EXPECT_EQ(VectorExtensions::SetY(v2, 9), Vec2(1, 9));
  EXPECT_EQ(VectorExtensions::SetX(v3, 9), Vec3(9, 2, 3));
  EXPECT_EQ(VectorExtensions::SetY(v3, 9), Vec3(1, 9, 3));
  EXPECT_EQ(VectorExtensions::Add(v2, 0.5f, -4), Vec2(1.5f, -2));
  EXPECT_EQ(VectorExtensions::Add(v3, 0.5f, -4, 10), Vec3(1.5f, -2, 13));
}

TEST(ColorExtensions, AddAlphaDoesNotClamp) {
  struct Case {
    float alpha, add, expected;
  };
  // Sums leave the 0..1 range on purpose: 0.9 + 0.5 must come back as 1.4, and 0.1 - 0.5 as -0.4.
  const Case cases[] = {{0.5f, 0.25f, 0.75f}, {0.9f, 0.5f, 1.4f}, {0.1f, -0.5f, -0.4f}, {1, 0, 1}};
  for (const Case& c : cases) {
    const Color out = ColorExtensions::AddAlpha({0.2f, 0.4f, 0.6f, c.alpha}, c.add);
    EXPECT_FLOAT_EQ(out.a, c.expected) << c.alpha << " + " << c.add;
    EXPECT_EQ(out.r, 0.2f);
    EXPECT_EQ(out.g, 0.4f);
    EXPECT_EQ(out.b, 0.6f);
  }
}

TEST(LayerMaskExtension, ContainsTakesTheLayerModulo32) {
  struct Case {
    int mask, layer;
    bool expected;
  };
  // Negative layers wrap too: -30 + 32 = 2 hits 0b100, and -1 becomes 31, the sign bit, which is
  // the one bit INT_MIN has set. Used as a layer, INT_MIN is a multiple of 32 and so selects bit
  // 0.
  const Case cases[] = {
      {0b1, 0, true},          {0b1, 1, false},         {0b1, 32, true},         {0b100, 2, true},
      {0b100, 3, false},       {0b100, 34, true},       {0b100, -30, true},      {0, 5, false},
      {INT_MIN, 31, true},     {INT_MIN, -1, true},     {INT_MIN, 63, true},     {INT_MIN, 0, false},
      {INT_MAX, 31, false},    {INT_MAX, -1, false},    {INT_MAX, 30, true},     {-1, 17, true},
      {-1, INT_MIN, true},     {0b1, INT_MIN, true},    {0b10, INT_MIN, false},  {1 << 30, -2, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LayerMaskExtension::Contains(c.mask, c.layer), c.expected) << "mask " << c.mask << ", layer " << c.layer;
}

}  // namespace
}  // namespace engine
