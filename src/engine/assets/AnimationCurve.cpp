/*
 * Builds keyframe curves from presets, from explicit keys or from JSON, and samples them with
 * cubic Hermite segments. Every preset route, whether factory, name or JSON, ends in Stretch,
 * which turns a row of the shape table into two keys. JSON is checked in full before the caller's
 * curve is assigned. The constructor sorts the keys, and Evaluate relies on that order for its
 * binary search.
 */
#include "engine/assets/AnimationCurve.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// A unit shape: tangents at s = 0 and s = 1 for a Hermite segment from 0 to 1. Stretching onto
// (t0, v0) .. (t1, v1) scales the tangents by (v1 - v0) / (t1 - t0).
struct Shape {
  std::string_view name;
  float startValue, endValue;  // in units of the stretch: 0 = v0, 1 = v1
  float outTangent, inTangent;
};

// The order matters: Linear, EaseInOut, EaseIn and EaseOut pick rows 0 to 3 by index, so new
// shapes belong at the end. With end values 0 and 1, easeIn's tangents 0 and 2 reduce the Hermite
// sum to (-2s^3 + 3s^2) + 2(s^3 - s^2) = s^2.
constexpr std::array<Shape, 6> kShapes = {{
    {"linear", 0, 1, 1, 1},
    {"easeInOut", 0, 1, 0, 0},
    {"easeIn", 0, 1, 0, 2},
    {"easeOut", 0, 1, 2, 0},
    {"constant0", 0, 0, 0, 0},
    {"constant1", 1, 1, 0, 0},
}};

// Derived from kShapes at compile time, so a new shape is listed automatically. The array has
// static storage, which keeps the span returned by PresetNames valid for the whole run.
constexpr std::array<std::string_view, kShapes.size()> kNames = [] {
  std::array<std::string_view, kShapes.size()> names{};
  for (size_t i = 0; i < kShapes.size(); ++i) names[i] = kShapes[i].name;
  return names;
}();

const Shape* FindShape(std::string_view name) {
  for (const Shape& s : kShapes)
    if (s.name == name) return &s;
  return nullptr;
}

// Places a unit shape on the given interval. For easeIn from (2, 10) to (4, 20) the slope is 5, so
// the last key arrives with tangent 2 * 5 = 10. The outer tangents stay 0 because Evaluate holds
// the end values flat and never reads them.
AnimationCurve Stretch(const Shape& s, float t0, float v0, float t1, float v1) {
  const float dt = t1 - t0;
  // A zero-length interval would divide by zero; with slope 0 it becomes two keys at one time, a
  // plain step.
  const float slope = dt != 0.0f ? (v1 - v0) / dt : 0.0f;
  const float a = v0 + (v1 - v0) * s.startValue;
  const float b = v0 + (v1 - v0) * s.endValue;
  return AnimationCurve({{t0, a, 0.0f, s.outTangent * slope}, {t1, b, s.inTangent * slope, 0.0f}});
}

std::string KnownPresets() {
  std::string out;
  for (std::string_view n : kNames) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

// Checks after narrowing to float, so a number that is finite as a double but too large for a
// float, such as 1e39, is refused as well. The output is written only on success.
bool ReadFinite(const nlohmann::json& j, const std::string& where, float& out, std::string& error) {
  if (!j.is_number()) {
    error = fmt::format("{}: expected a number, got {}", where, j.dump());
    return false;
  }
  const auto v = static_cast<float>(j.get<double>());
  if (!std::isfinite(v)) {
    error = fmt::format("{}: {} is not a finite number", where, j.dump());
    return false;
  }
  out = v;
  return true;
}

// Reads [t, v] for the preset form's "from" and "to".
bool ReadPoint(const nlohmann::json& j, const std::string& where, float& t, float& v, std::string& error) {
  if (!j.is_array() || j.size() != 2) {
    error = fmt::format("{}: expected [time, value], got {}", where, j.dump());
    return false;
  }
  return ReadFinite(j[0], where + "[0]", t, error) && ReadFinite(j[1], where + "[1]", v, error);
}

bool ReadPresetObject(const nlohmann::json& j, AnimationCurve& out, std::string& error) {
  const auto& p = j.at("preset");
  if (!p.is_string()) {
    error = fmt::format("curve: preset must be a name string, got {}", p.dump());
    return false;
  }
  const std::string name = p.get<std::string>();
  const Shape* shape = FindShape(name);
  if (!shape) {
    error = fmt::format("curve: unknown preset \"{}\" (known: {})", name, KnownPresets());
    return false;
  }
  // An omitted end keeps its unit default, which can clash with the other one: "from": [2, 0]
  // without "to" leaves t1 at 1 and fails the order check below.
  float t0 = 0, v0 = 0, t1 = 1, v1 = 1;
  if (j.contains("from") && !ReadPoint(j.at("from"), "curve: from", t0, v0, error)) return false;
  if (j.contains("to") && !ReadPoint(j.at("to"), "curve: to", t1, v1, error)) return false;
  if (!(t1 > t0)) {
    error = fmt::format("curve: \"to\" time {} must be after \"from\" time {}", t1, t0);
    return false;
  }
  out = Stretch(*shape, t0, v0, t1, v1);
  return true;
}

bool ReadKeysObject(const nlohmann::json& j, AnimationCurve& out, std::string& error) {
  const auto& keys = j.at("keys");
  if (!keys.is_array()) {
    error = fmt::format("curve: keys must be an array of [time, value, inTangent, outTangent], got {}", keys.dump());
    return false;
  }
  if (keys.empty()) {
    error = "curve: keys is empty; give at least one key";
    return false;
  }
  std::vector<AnimationCurve::Keyframe> result;
  result.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto& k = keys[i];
    const std::string where = fmt::format("curve: keys[{}]", i);
    if (!k.is_array() || k.size() != 4) {
      error = fmt::format("{}: expected [time, value, inTangent, outTangent], got {}", where, k.dump());
      return false;
    }
    AnimationCurve::Keyframe key;
    if (!ReadFinite(k[0], where + "[0]", key.time, error) || !ReadFinite(k[1], where + "[1]", key.value, error) ||
        !ReadFinite(k[2], where + "[2]", key.inTangent, error) ||
        !ReadFinite(k[3], where + "[3]", key.outTangent, error))
      return false;
    // Stricter than the constructor, which accepts equal times as a step: times 0, 0.5, 0.5 fail
    // here at keys[2]. The first key has no predecessor to compare with.
    if (!result.empty() && !(key.time > result.back().time)) {
      error = fmt::format("{}[0]: time {} is not after the previous key's {}; keys must be sorted by time",
                          where, key.time, result.back().time);
      return false;
    }
    result.push_back(key);
  }
  out = AnimationCurve(std::move(result));
  return true;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Times at or outside the ends return an end value, which also covers a single key. Between them,
// the segment around the time is found by binary search. At an inner step the later key wins: with
// keys at 0, 1, 1, 2 and time 1, k1 is the key at 2 and k0 the second key at 1. So k1 is strictly
// later than k0 and dt is never zero.
float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after time; there is one, and one before it.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // The Hermite weights for s in 0..1. Tangents are slopes per time unit, so they are multiplied
  // by dt to fit s. Keys (0, 0) and (2, 10) with flat tangents give, at time 0.5, s = 0.25, h01 =
  // 0.15625 and a value of 1.5625.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float AnimationCurve::StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
float AnimationCurve::EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) { return Stretch(kShapes[0], t0, v0, t1, v1); }
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) { return Stretch(kShapes[1], t0, v0, t1, v1); }
AnimationCurve AnimationCurve::EaseIn(float t0, float v0, float t1, float v1) { return Stretch(kShapes[2], t0, v0, t1, v1); }
AnimationCurve AnimationCurve::EaseOut(float t0, float v0, float t1, float v1) { return Stretch(kShapes[3], t0, v0, t1, v1); }
// One key would evaluate the same; the second gives the curve a range, so EndTime is 1 and not 0.
AnimationCurve AnimationCurve::Constant(float v) { return AnimationCurve({{0, v, 0, 0}, {1, v, 0, 0}}); }

std::optional<AnimationCurve> AnimationCurve::FromPreset(std::string_view name) { return FromPreset(name, 0, 0, 1, 1); }

std::optional<AnimationCurve> AnimationCurve::FromPreset(std::string_view name, float t0, float v0, float t1, float v1) {
  const Shape* shape = FindShape(name);
  if (!shape) return std::nullopt;
  return Stretch(*shape, t0, v0, t1, v1);
}

std::span<const std::string_view> AnimationCurve::PresetNames() { return kNames; }

bool AnimationCurve::FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error) {
  if (json.is_string()) {
    const std::string name = json.get<std::string>();
    const Shape* shape = FindShape(name);
    if (!shape) {
      error = fmt::format("curve: unknown preset \"{}\" (known: {})", name, KnownPresets());
      return false;
    }
    out = Stretch(*shape, 0, 0, 1, 1);
    return true;
  }
  if (!json.is_object()) {
    error = fmt::format("curve: expected a preset name or an object with \"keys\" or \"preset\", got {}", json.dump());
    return false;
  }
  // "from" and "to" count as known only beside "preset", so an object with "keys" and "from" is
  // refused and not read with "from" ignored.
  const bool hasKeys = json.contains("keys"), hasPreset = json.contains("preset");
  for (const auto& [member, value] : json.items()) {
    (void)value;
    const bool known = member == "keys" || member == "preset" || ((member == "from" || member == "to") && hasPreset);
    if (!known) {
      error = fmt::format("curve: unknown member \"{}\" (use \"keys\", or \"preset\" with optional \"from\" and \"to\")",
                          member);
      return false;
    }
  }
  // Equal flags mean both or neither is present, and either case leaves no single form to read.
  if (hasKeys == hasPreset) {
    error = hasKeys ? "curve: give either \"keys\" or \"preset\", not both"
                    : "curve: object needs \"keys\" or \"preset\"";
    return false;
  }
  // Parsing goes into a local curve so that a failure leaves the caller's curve as it was.
  AnimationCurve result;
  if (!(hasKeys ? ReadKeysObject(json, result, error) : ReadPresetObject(json, result, error))) return false;
  out = std::move(result);
  return true;
}

}  // namespace engine
