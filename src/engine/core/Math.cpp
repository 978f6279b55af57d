/*
 * Parses hex colours and does the scalar stepping and wrapping maths, with DeltaAngle and PingPong
 * both built on Repeat.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::FromHex(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  // Alpha starts as 15, 15, so six digits give 255 / 255 = 1: "#FF8000" yields about (1, 0.5, 0,
  // 1).
  int v[8] = {0, 0, 0, 0, 0, 0, 15, 15};
  for (size_t i = 0; i < n; ++i) {
    v[i] = HexDigit(text[1 + i]);
    if (v[i] < 0) return false;
  }
  out = {(v[0] * 16 + v[1]) / 255.0f, (v[2] * 16 + v[3]) / 255.0f, (v[4] * 16 + v[5]) / 255.0f,
         (v[6] * 16 + v[7]) / 255.0f};
  return true;
}

namespace math {
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
float Repeat(float t, float length) {
  if (length <= 0) return 0;
  // floor rounds down, so negatives wrap upwards: Repeat(-1, 3) is -1 + 3 = 2. The clamp absorbs
  // rounding.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // For PingPong(5, 3), t stays 5 in a period of 6, giving 3 - |5 - 3| = 1.
  return length - std::fabs(t - length);
}
float DeltaAngle(float current, float target) {
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
}  // namespace math

}  // namespace engine
