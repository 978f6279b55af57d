#pragma once
// A curve of keyframes (time, value, in and out tangents) evaluated with cubic Hermite interpolation
// between neighbouring keys and held flat at the first and last value outside the key range. Keys are
// kept sorted by time. An empty curve evaluates to 0.
//
// Presets are unit shapes from (0, 0) to (1, 1) that the (t0, v0, t1, v1) forms stretch onto any
// interval; FromPreset and JSON know them by these names:
//   "linear"     straight line
//   "easeInOut"  flat at both ends (smoothstep)
//   "easeIn"     flat at the start, v = s^2
//   "easeOut"    flat at the end, v = 1 - (1 - s)^2
//   "constant0"  stays at the start value
//   "constant1"  stays at the end value
//
// JSON forms accepted by FromJson:
//   "easeInOut"                                         a preset on (0, 0) .. (1, 1)
//   {"preset": "easeIn", "from": [t0, v0], "to": [t1, v1]}  "from"/"to" default to [0, 0] / [1, 1]
//   {"keys": [[t, v, inTangent, outTangent], ...]}      times strictly increasing
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationCurve {
public:
  struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope (value per time unit) arriving at this key
    float outTangent = 0;  // slope leaving this key
    constexpr bool operator==(const Keyframe&) const = default;
  };

  AnimationCurve() = default;
  // Sorts the keys by time (stable, so keys given at equal times keep their order and form a step).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  // Time of the first / last key; 0 for an empty curve.
  float StartTime() const;
  float EndTime() const;

  bool operator==(const AnimationCurve&) const = default;

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseIn(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseOut(float t0, float v0, float t1, float v1);
  // Value v at every time (keys at 0 and 1).
  static AnimationCurve Constant(float v);

  // A named preset on (0, 0) .. (1, 1); nothing for an unknown name.
  static std::optional<AnimationCurve> FromPreset(std::string_view name);
  // A named preset stretched onto (t0, v0) .. (t1, v1); nothing for an unknown name.
  static std::optional<AnimationCurve> FromPreset(std::string_view name, float t0, float v0, float t1, float v1);
  static std::span<const std::string_view> PresetNames();

  // Reads one of the JSON forms above. On failure returns false, leaves out unchanged and sets error
  // to a message naming the offending member (for example "keys[2][0]: time 0.5 is not after the
  // previous key's 0.5").
  static bool FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error);

private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
