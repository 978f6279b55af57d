#pragma once
// Puts copies of the eye's idle animation out of step: each time its object becomes active the
// animator jumps into its "Idle" state on every layer that has it, `delay` seconds into the state
// (wrapped for a looping state). Without an animator set it uses the one on its own object.
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MapEyeAnimationPlayer : public engine::Component {
public:
  static constexpr const char* kIdleState = "Idle";

  engine::Ref<engine::Animator> animator;
  float delay = 0;  // s into the idle state

  static void Describe(engine::TypeBuilder<MapEyeAnimationPlayer>& t) {
    t.Field("animator", &MapEyeAnimationPlayer::animator).Field("delay", &MapEyeAnimationPlayer::delay);
  }

  void Awake() override;
  void OnEnable() override;
};

}  // namespace game
