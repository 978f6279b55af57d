/*
 * Loads keyframe clips from JSON and samples their tracks. Load reads the file and adds the label
 * to any message; FromJson checks the document and builds the clip, using ReadValue to turn each
 * key's value into four floats whatever the property. Sample later reads those floats at a given
 * time and relies on the key order that FromJson enforces. Any error refuses the whole clip.
 */
#include "engine/anim/AnimationClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonFile.h"
#include "engine/core/Math.h"

namespace engine {

using nlohmann::json;

namespace {

// Used in both directions: FromJson finds the property by its name, PropertyName the name by its
// property. The views cover whole string literals, so data() is a terminated C string.
constexpr std::pair<std::string_view, AnimatedProperty> kProperties[] = {
    {"position", AnimatedProperty::Position}, {"scale", AnimatedProperty::Scale},
    {"rotation", AnimatedProperty::Rotation}, {"alpha", AnimatedProperty::Alpha},
    {"color", AnimatedProperty::Color},       {"active", AnimatedProperty::Active}};

bool Finite(const json& v, float& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  if (!std::isfinite(d)) return false;
  out = static_cast<float>(d);
  return true;
}

// Reads one key value for `track`; false with `error` (without place) when it does not fit.
bool ReadValue(const json& v, AnimationClip::Track& track, bool first, std::array<float, 4>& out, std::string& error) {
  // Rotation, alpha and active fill only slot 0, colour fills all four, and position and scale
  // fill the first two or three. Slots that are not written keep the zeros of a new Key.
  switch (track.property) {
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Alpha:
      if (!Finite(v, out[0])) {
        error = fmt::format("expected a number, got {}", v.type_name());
        return false;
      }
      return true;
    case AnimatedProperty::Active:
      if (!v.is_boolean()) {
        error = fmt::format("expected true or false, got {}", v.type_name());
        return false;
      }
      out[0] = v.get<bool>() ? 1.0f : 0.0f;
      return true;
    case AnimatedProperty::Color: {
      Color c;
      if (v.is_string()) {
        if (!Color::FromHex(v.get_ref<const std::string&>().c_str(), c)) {
          error = fmt::format("\"{}\" is not a colour; write \"#RRGGBB\" or \"#RRGGBBAA\"", v.get<std::string>());
          return false;
        }
      } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Starting from ones makes a colour given as [r, g, b] fully opaque.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i)
          if (!Finite(v[i], ch[i])) {
            error = "colour channels must be numbers 0..1";
            return false;
          }
        c = {ch[0], ch[1], ch[2], ch[3]};
      } else {
        error = fmt::format("expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got {}", v.type_name());
        return false;
      }
      out = {c.r, c.g, c.b, c.a};
      return true;
    }
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale: {
      int n = 0;
      if (track.property == AnimatedProperty::Scale && v.is_number()) {
        if (!Finite(v, out[0])) {
          error = "expected a finite number";
          return false;
        }
        // One number counts as three values, so such a key can share a track with [x, y, z] keys
        // but not with [x, y] keys.
        out[1] = out[2] = out[0];
        n = 3;
      } else if (v.is_array() && (v.size() == 2 || v.size() == 3)) {
        for (size_t i = 0; i < v.size(); ++i)
          if (!Finite(v[i], out[i])) {
            error = "expected [x, y] or [x, y, z] of numbers";
            return false;
          }
        n = static_cast<int>(v.size());
      } else {
        error = fmt::format("expected [x, y] or [x, y, z]{}, got {}",
                            track.property == AnimatedProperty::Scale ? " or a number" : "", v.type_name());
        return false;
      }
      // The first key fixes the count for the track. If counts could differ, a key without z would
      // hold 0 there, and Sample would blend z from 2 towards 0 between [1, 1, 2] and [1, 1].
      if (first) {
        track.components = n;
      } else if (n != track.components) {
        error = fmt::format("every key of a track has the same number of values ({} here, {} in the first key)", n,
                            track.components);
        return false;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

const char* AnimationClip::PropertyName(AnimatedProperty p) {
  for (auto& [name, prop] : kProperties)
    if (prop == p) return name.data();
  return "?";
}

std::array<float, 4> AnimationClip::Sample(const Track& track, float time) {
  const std::vector<Key>& k = track.keys;
  if (k.empty()) return {};
  // These two returns also cover a track with one key. Past them, `time` lies strictly between the
  // first and last key, so the search below stops inside the list.
  if (time <= k.front().time) return k.front().value;
  if (time >= k.back().time) return k.back().value;
  // Finds the first key at or after `time`. Where two inner keys share a time, that exact moment
  // gives the earlier one and any later moment blends from the second, which makes a jump.
  size_t hi = 1;
  while (hi < k.size() && k[hi].time < time) ++hi;
  const Key& a = k[hi - 1];
  const Key& b = k[hi];
  // A constant track holds the earlier key until the next one is reached. The comparison of key
  // times keeps the division below from a zero gap.
  if (track.constant || b.time <= a.time) return time >= b.time ? b.value : a.value;
  // With y going from 0 at 0 s to 120 at 0.5 s, a time of 0.125 gives t = 0.25 and y = 30.
  float t = (time - a.time) / (b.time - a.time);
  std::array<float, 4> out{};
  for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = math::LerpUnclamped(a.value[static_cast<size_t>(i)], b.value[static_cast<size_t>(i)], t);
  return out;
}

bool AnimationClip::FromJson(const json& doc, std::string name, AnimationClip& out, std::string& error) {
  // Everything is built in a local clip and moved to `out` at the end, so a refused document
  // leaves `out` as it was.
  AnimationClip clip;
  clip.name_ = std::move(name);
  if (!doc.is_object()) {
    error = fmt::format("expected an object with \"tracks\", got {}", doc.type_name());
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "length" && it.key() != "loop" && it.key() != "tracks" && it.key() != "events") {
      error = fmt::format("unknown key \"{}\"; a clip has length, loop, tracks and events", it.key());
      return false;
    }
  }
  // Tells a given length of 0 from an absent one: with a key at 0.5 s the first is an error, the
  // second gives a length of 0.5 s.
  bool lengthGiven = false;
  if (auto it = doc.find("length"); it != doc.end()) {
    if (!Finite(*it, clip.length_) || clip.length_ < 0) {
      error = "length: expected a number of seconds, 0 or more";
      return false;
    }
    lengthGiven = true;
  }
  if (auto it = doc.find("loop"); it != doc.end()) {
    if (!it->is_boolean()) {
      error = "loop: expected true or false";
      return false;
    }
    clip.loop_ = it->get<bool>();
  }
  float lastTime = 0;
  if (auto it = doc.find("tracks"); it != doc.end()) {
    if (!it->is_array()) {
      error = "tracks: expected an array";
      return false;
    }
    for (size_t ti = 0; ti < it->size(); ++ti) {
      const json& tj = (*it)[ti];
      std::string at = fmt::format("tracks[{}]", ti);
      if (!tj.is_object()) {
        error = at + ": expected an object with property and keys";
        return false;
      }
      Track track;
      if (auto p = tj.find("path"); p != tj.end()) {
        if (!p->is_string()) {
          error = at + ".path: expected a string (\"\" for the animated object itself)";
          return false;
        }
        track.path = p->get<std::string>();
        // Both spellings of the animated object itself are stored as the empty path.
        if (track.path == ".") track.path.clear();
      }
      auto prop = tj.find("property");
      // Stays false for a missing property, one that is not a string and an unknown name, so one
      // message serves all three.
      bool known = false;
      if (prop != tj.end() && prop->is_string()) {
        for (auto& [pname, pvalue] : kProperties)
          if (pname == prop->get_ref<const std::string&>()) {
            track.property = pvalue;
            known = true;
          }
      }
      if (!known) {
        error = at + ".property: expected one of position, scale, rotation, alpha, color, active";
        return false;
      }
      if (auto ip = tj.find("interpolation"); ip != tj.end()) {
        if (*ip == "constant") track.constant = true;
        else if (*ip != "linear") {
          error = at + ".interpolation: expected \"linear\" or \"constant\"";
          return false;
        }
      }
      // Has to follow the interpolation key, because it overrides even an explicit "linear": a
      // blend of on and off has no meaning.
      if (track.property == AnimatedProperty::Active) track.constant = true;
      auto keys = tj.find("keys");
      if (keys == tj.end() || !keys->is_array() || keys->empty()) {
        error = at + ".keys: expected a non-empty array of [time, value] keys";
        return false;
      }
      for (size_t ki = 0; ki < keys->size(); ++ki) {
        const json& kj = (*keys)[ki];
        std::string kat = fmt::format("{}.keys[{}]", at, ki);
        // Both ways of writing a key end in these two pointers into the document, so the checks
        // below exist once.
        const json* tv = nullptr;
        const json* vv = nullptr;
        if (kj.is_array() && kj.size() == 2) {
          tv = &kj[0];
          vv = &kj[1];
        } else if (kj.is_object() && kj.contains("time") && kj.contains("value")) {
          tv = &kj["time"];
          vv = &kj["value"];
        } else {
          error = kat + ": expected [time, value] or {\"time\": t, \"value\": v}";
          return false;
        }
        Key key;
        if (!Finite(*tv, key.time) || key.time < 0) {
          error = kat + ": the time must be a number of seconds, 0 or more";
          return false;
        }
        // Equal times pass on purpose of the rule: only a step back in time would break the search
        // in Sample.
        if (!track.keys.empty() && key.time < track.keys.back().time) {
          error = fmt::format("{}: time {} comes before the previous key's {}; keys are in time order", kat, key.time,
                              track.keys.back().time);
          return false;
        }
        std::string verror;
        if (!ReadValue(*vv, track, ki == 0, key.value, verror)) {
          error = kat + ": " + verror;
          return false;
        }
        lastTime = std::fmax(lastTime, key.time);
        track.keys.push_back(key);
      }
      clip.tracks_.push_back(std::move(track));
    }
  }
  if (auto it = doc.find("events"); it != doc.end()) {
    if (!it->is_array()) {
      error = "events: expected an array of {\"time\": t, \"function\": \"Name\"}";
      return false;
    }
    for (size_t ei = 0; ei < it->size(); ++ei) {
      const json& ej = (*it)[ei];
      std::string at = fmt::format("events[{}]", ei);
      EventKey e;
      // For a value that is not an object both iterators are placeholders; the is_object() test
      // comes first in the condition below, so they are not used.
      auto t = ej.is_object() ? ej.find("time") : ej.end();
      auto f = ej.is_object() ? ej.find("function") : ej.end();
      if (!ej.is_object() || t == ej.end() || f == ej.end() || !f->is_string() || f->get_ref<const std::string&>().empty()) {
        error = at + ": expected {\"time\": t, \"function\": \"Name\"}";
        return false;
      }
      if (!Finite(*t, e.time) || e.time < 0) {
        error = at + ".time: expected a number of seconds, 0 or more";
        return false;
      }
      e.function = f->get<std::string>();
      lastTime = std::fmax(lastTime, e.time);
      clip.events_.push_back(std::move(e));
    }
    // Unlike keys, events may stand in any order in the file. The stable sort keeps the file's
    // order for events at the same time.
    std::stable_sort(clip.events_.begin(), clip.events_.end(),
                     [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
  }
  // Needs the latest time of both tracks and events, so it comes after them. The small tolerance
  // absorbs float rounding; a clip with neither keys nor events and no length gets 0.
  if (!lengthGiven) clip.length_ = lastTime;
  else if (lastTime > clip.length_ + 1e-6f) {
    error = fmt::format("a key or event at {} s lies beyond the clip's length of {} s", lastTime, clip.length_);
    return false;
  }
  // Checked last so that the limit holds for a given length and for one derived from the keys;
  // exactly 600 s is still accepted.
  if (clip.length_ > kMaxLength) {
    error = lengthGiven ? fmt::format("length: {} s is longer than a clip may last ({} s)", clip.length_, kMaxLength)
                        : fmt::format("a key or event at {} s is later than a clip may last ({} s)", clip.length_,
                                      kMaxLength);
    return false;
  }
  out = std::move(clip);
  return true;
}

bool AnimationClip::Load(const std::filesystem::path& file, const std::string& label, std::string name,
                         AnimationClip& out, std::string& error) {
  json doc;
  std::string e;
  if (!JsonFile::Read(file, doc, e)) {
    error = label + ": " + e;
    return false;
  }
  if (!FromJson(doc, std::move(name), out, e)) {
    error = label + ": " + e;
    return false;
  }
  return true;
}

}  // namespace engine
