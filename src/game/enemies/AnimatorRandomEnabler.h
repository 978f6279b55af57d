#pragma once
// Puts copies of one looping animation out of step: each time its object becomes active the
// animator is switched off and switched on again after a uniformly random part (0 to 1) of `delay`
// seconds of game time. Without an animator set it uses the one on its own object.
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AnimatorRandomEnabler : public engine::Component {
public:
  engine::Ref<engine::Animator> animator;
  float delay = 0;  // s, the longest hold

  static void Describe(engine::TypeBuilder<AnimatorRandomEnabler>& t) {
    t.Field("animator", &AnimatorRandomEnabler::animator).Field("delay", &AnimatorRandomEnabler::delay);
  }

  void Awake() override;
  void OnEnable() override;

private:
  engine::Task EnableLaterAsync(float seconds);
};

}  // namespace game
