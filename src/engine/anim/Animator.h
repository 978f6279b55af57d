#pragma once
// Plays the states of an AnimatorController on its object and the children its clips name.
//
// Evaluation: the runtime's AnimatorSystem advances every active and enabled animator once per
// frame in its AfterUpdate hook, i.e. after every script's Update and before routines and
// LateUpdate, so scripts that set parameters or Play in Update are seen the same frame and
// LateUpdate followers see the animated pose. Time is the scaled frame time, or the unscaled one
// with updateMode UnscaledTime (interface animations that run while the game is paused).
//
// Per layer: the current state's normalised time advances by dt × speed × state speed / clip
// length; a looping state wraps, a non-looping one stops at its end and then enters its `next`
// state (or holds the last frame). The pose is written every evaluation; later layers win where
// they animate the same property. Then the events the playheads passed are fired in layer and
// time order: an event fires once per pass, when the playhead moves past its time (a state started
// at some time fires the events at exactly that time too). An event's method may Play, disable
// the animator or deactivate its object: the events left in that layer's pass (or all, for the
// latter two) are dropped.
//
// Play(state) starts `state` from its beginning on every layer that has it, unless it is already
// playing there (a non-looping state that has reached its end counts as not playing);
// Play(state, layer, normalizedTime) always jumps, on one layer or on all (layer -1).
// Disabling the animator (or deactivating its object) holds the pose; enabling it again starts
// every layer from its default state, unless Play was called while it was inactive (that state is
// kept, so a Play from another component's OnEnable works in any component order). Unknown states,
// parameters and animated paths are warned about once each.
#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  static constexpr int kMaxPassesPerFrame = 8;  // a looping state wrapped more often fires no more

  static void Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller)
        .Field("updateMode", &Animator::updateMode)
        .Field("speed", &Animator::speed, 0.0f, 100.0f);
  }

  std::string controller;  // name of assets/anim/NAME.controller.json
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  float speed = 1;

  // Uses `c` instead of the named controller (code-built animations, tests). The controller must
  // outlive the animator.
  void SetController(const AnimatorController* c);
  // The controller in use, loading the named one on first use; nullptr (reported once) when none.
  const AnimatorController* Controller();

  void Play(std::string_view state) { Play(state, -1, kKeepTime); }
  void Play(std::string_view state, int layer, float normalizedTime = kKeepTime);

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // The state playing on `layer` ("" when none) and its normalised time (0..1; loops wrap).
  std::string_view CurrentState(int layer = 0) const;
  float NormalizedTime(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const { return CurrentState(layer) == state; }

  // Advances by `dt` seconds, writes the pose and fires the passed events (the system calls it).
  void Evaluate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  ~Animator() override;

private:
  friend class AnimatorSystem;
  struct LayerState {
    int state = -1;
    float time = 0;      // normalised; a looping state's 1 means "the pass just ended"
    bool fresh = true;   // the next evaluation starts inclusively at `time`
    bool finished = false;
    uint32_t serial = 0;  // bumped by every jump, so events of an abandoned pass are dropped
  };
  struct PendingEvent {
    int layer;
    uint32_t serial;
    const std::string* function;
  };

  void Bind(const AnimatorController* c);
  void ResetLayers();
  GameObject* Target(int pathIndex);
  float Duration(const AnimatorController::State& s, float& blend, int& lower) const;
  void CollectEvents(int layer, const AnimationClip& clip, float from, float to, bool inclusive);
  void ApplyPose(const AnimatorController::State& s, float normalized, float blend, int lower);
  void Apply(int pathIndex, const AnimationClip::Track& track, const std::array<float, 4>& v);
  bool WarnOnce(char kind, std::string_view name);

  const AnimatorController* bound_ = nullptr;
  const AnimatorController* override_ = nullptr;
  bool resolved_ = false;
  bool keepOnEnable_ = false;
  std::vector<LayerState> layers_;
  std::vector<float> parameters_;
  std::vector<Ref<GameObject>> targets_;
  std::vector<uint8_t> targetWarned_;
  std::vector<PendingEvent> pending_;
  std::vector<std::string> warned_;
  class AnimatorSystem* system_ = nullptr;
  int slot_ = -1;
};

template <>
struct EnumNames<AnimatorUpdateMode> {
  static constexpr std::array<std::string_view, 2> names{"Normal", "UnscaledTime"};
};

}  // namespace engine
