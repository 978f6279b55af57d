#pragma once
// The states an Animator can be in, per layer, with the clips they play. Immutable once loaded;
// shared by every animator that names it.
//
// File assets/anim/NAME.controller.json (comments allowed):
//   {
//     "parameters": {"Blend": 0},                 // float parameters and their start values
//     "layers": [{
//       "name": "Base", "default": "Idle",        // default: the first state when omitted
//       "states": [
//         {"name": "Idle", "clip": "ShipIdle"},
//         {"name": "SlideIn", "clip": "SlideIn", "speed": 2, "next": "Idle"},
//         {"name": "Bank", "blend": {"parameter": "Blend",
//           "motions": [{"clip": "BankLeft", "threshold": -1}, {"clip": "BankRight", "threshold": 1}]}}
//       ]
//     }]
//   }
// One layer may be written without the "layers" wrapper: {"default": ..., "states": [...]}.
// `speed` multiplies the clip's pace (0 or more); `next` is entered when a non-looping state
// reaches its end (without it the state holds its last frame). A blend state mixes the two motions
// whose thresholds surround the parameter's value (the nearest one alone beyond the ends): values
// animated by both are interpolated (an active switch follows the heavier clip), a value only one
// of them animates takes that clip's value, events come from the heavier clip. It loops when its
// first motion's clip loops. A parameter used by a blend but not listed starts at 0.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimatorController {
public:
  struct Motion {
    const AnimationClip* clip = nullptr;
    float threshold = 0;
    std::vector<int> trackPath;  // per clip track: index into Paths()
  };
  struct State {
    std::string name;
    float speed = 1;
    int next = -1;             // state index in the layer, -1: hold at the end
    int blendParameter = -1;   // index into Parameters(), -1: a single motion
    std::vector<Motion> motions;  // by rising threshold
    bool Loop() const { return !motions.empty() && motions.front().clip->Loop(); }
  };
  struct Layer {
    std::string name;
    int defaultState = 0;
    std::vector<State> states;
    int Find(std::string_view state) const;
  };

  using ClipLookup = std::function<const AnimationClip*(std::string_view name, std::string& error)>;

  const std::string& Name() const { return name_; }
  const std::vector<Layer>& Layers() const { return layers_; }
  // Every distinct object path the clips animate ("" = the animator's object).
  const std::vector<std::string>& Paths() const { return paths_; }
  const std::vector<std::pair<std::string, float>>& Parameters() const { return parameters_; }
  int FindParameter(std::string_view name) const;

  // False with a message naming the place ("layers[0].states[2].clip: ...").
  static bool FromJson(const nlohmann::json& doc, std::string name, const ClipLookup& clips, AnimatorController& out,
                       std::string& error);

private:
  int PathIndex(const std::string& path);

  std::string name_;
  std::vector<Layer> layers_;
  std::vector<std::string> paths_;
  std::vector<std::pair<std::string, float>> parameters_;
};

}  // namespace engine
