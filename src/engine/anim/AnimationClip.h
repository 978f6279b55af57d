#pragma once
// One animation: keyframed properties of an object and of its children, and events at times.
// Immutable once loaded; shared by every animator that plays it.
//
// File assets/anim/NAME.json (comments allowed):
//   {
//     "length": 0.5,          // seconds; default: the time of the last key or event
//     "loop": false,
//     "tracks": [
//       {"path": "", "property": "position", "keys": [[0, [0, 0]], [0.5, [0, 120]]]},
//       {"path": "Icon", "property": "alpha", "keys": [[0, 1], {"time": 0.5, "value": 0}],
//        "interpolation": "constant"},
//       {"path": "Flame", "property": "active", "keys": [[0, false], [0.25, true]]}
//     ],
//     "events": [{"time": 0.5, "function": "SlideOutEnd"}]
//   }
// path: the object ("" or ".") or a child by relative path ("Arm/Hand"). Properties and values:
//   position  [x, y] or [x, y, z]  local position (a RectTransform's anchored position)
//   scale     [x, y], [x, y, z] or one number for all axes; 2D values leave z as it is
//   rotation  degrees about z
//   alpha     0..1: the object's CanvasGroup, else its first Graphic, else its SpriteRenderer
//   color     "#RRGGBB", "#RRGGBBAA" or [r, g, b, a]: its first Graphic, else its SpriteRenderer
//   active    true / false (always constant between keys)
// Values between keys are linear ("interpolation": "linear", the default) or hold the earlier key
// ("constant"); before the first key the first value holds, after the last the last. Keys and
// events are in time order within [0, length].
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatedProperty { Position, Scale, Rotation, Alpha, Color, Active };

class AnimationClip {
public:
  // Longest clip, s: clips are moments of motion; a longer one is a typo (a length in milliseconds,
  // a key at 1e9 s) and is refused as a load error.
  static constexpr float kMaxLength = 600;

  struct Key {
    float time = 0;
    std::array<float, 4> value{};
  };
  struct Track {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    int components = 1;  // values per key actually given (2 or 3 for position and scale)
    bool constant = false;
    std::vector<Key> keys;
  };
  struct EventKey {
    float time = 0;
    std::string function;
  };

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  bool Loop() const { return loop_; }
  const std::vector<Track>& Tracks() const { return tracks_; }
  const std::vector<EventKey>& Events() const { return events_; }

  // The track's value at `time` (seconds, clamped to the keys).
  static std::array<float, 4> Sample(const Track& track, float time);

  // Reads a clip from its JSON; false with a message naming the place ("tracks[1].keys[0]: ...").
  static bool FromJson(const nlohmann::json& doc, std::string name, AnimationClip& out, std::string& error);
  // Reads `file`; messages are prefixed with `label` (the file as shown to people).
  static bool Load(const std::filesystem::path& file, const std::string& label, std::string name, AnimationClip& out,
                   std::string& error);

  static const char* PropertyName(AnimatedProperty p);

private:
  std::string name_;
  float length_ = 0;
  bool loop_ = false;
  std::vector<Track> tracks_;
  std::vector<EventKey> events_;
};

}  // namespace engine
