#pragma once
// The game's one source of uniform random numbers. It is a PCG32 (XSH-RR) generator whose every
// mapping to floats, ranges and circles is done here, so a seed gives the same sequence on every
// machine and every standard library (replays and tests rely on that). One instance is created by
// the application and handed out by injection; tests make their own with a fixed seed.
// Not thread-safe: each thread that needs numbers owns its own instance.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
  explicit Random(uint32_t seed);

  // Restarts the sequence as if freshly constructed with this seed.
  void Seed(uint32_t seed);

  // The raw 32-bit draw every other function is built on.
  uint32_t NextUInt();

  // Uniform in [0, 1], both ends included (24 bits of resolution).
  float Value();
  // Uniform between min and max, both included; min > max is allowed and samples the same interval.
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive), without modulo bias. When min >= maxExclusive it returns
  // min and draws nothing.
  int Range(int min, int maxExclusive);
  // Uniform point in the disc of radius 1 (edge included).
  Vec2 InsideUnitCircle();
  // Uniform point on the circle of radius 1.
  Vec2 OnUnitCircle();
  // True with probability p: always false for p <= 0 (or NaN), always true for p >= 1. Draws exactly
  // one value whatever p is, so the sequence after it does not depend on p.
  bool Chance(float p);

private:
  uint64_t state_ = 0;
};

}  // namespace engine
