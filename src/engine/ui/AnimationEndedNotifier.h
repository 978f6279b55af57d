#pragma once
// Relays the end of an animation to code: an animation event "AnimationEnded" at the end of a clip
// calls AnimationEnded(), which raises OnAnimationEnded (the animation module registers the event
// method).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class AnimationEndedNotifier : public Component {
public:
  Event<> OnAnimationEnded;

  void AnimationEnded() {
    if (!OnAnimationEnded.Empty()) OnAnimationEnded.Raise();
  }
};

}  // namespace engine
