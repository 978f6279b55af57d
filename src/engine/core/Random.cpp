#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// The generator's stream selector (odd increment); fixed so that one seed means one sequence.
constexpr uint64_t kIncrement = (54ULL << 1u) | 1u;
}  // namespace

Random::Random(uint32_t seed) { Seed(seed); }

void Random::Seed(uint32_t seed) {
  state_ = 0;
  NextUInt();
  state_ += seed;
  NextUInt();
}

uint32_t Random::NextUInt() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Value() {
  // 24 bits fit a float exactly; dividing (not multiplying by a rounded reciprocal) makes the top
  // draw exactly 1 and keeps every result inside [0, 1].
  return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

float Random::Range(float min, float max) {
  const float v = min + (max - min) * Value();
  const float lo = min < max ? min : max;
  const float hi = min < max ? max : min;
  return v < lo ? lo : (v > hi ? hi : v);  // rounding must not step outside the interval
}

int Random::Range(int min, int maxExclusive) {
  if (min >= maxExclusive) return min;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(min));
  // Draws below the threshold would make the low residues more likely; reject them.
  const uint32_t threshold = (0u - span) % span;
  for (;;) {
    const uint32_t r = NextUInt();
    if (r >= threshold) return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const float x = Value() * 2.0f - 1.0f;
    const float y = Value() * 2.0f - 1.0f;
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

Vec2 Random::OnUnitCircle() {
  // Rejection in the disc and projection keeps this to exact arithmetic plus sqrt, which is
  // correctly rounded everywhere; sin/cos are not, and would break cross-machine determinism.
  for (;;) {
    const float x = Value() * 2.0f - 1.0f;
    const float y = Value() * 2.0f - 1.0f;
    const float m2 = x * x + y * y;
    if (m2 <= 1.0f && m2 > 1e-4f) {
      const float m = std::sqrt(m2);
      return {x / m, y / m};
    }
  }
}

bool Random::Chance(float p) {
  const float v = Value();
  if (p >= 1.0f) return true;
  return v < p;
}

}  // namespace engine
