#include "game/enemies/MapEyeAnimationPlayer.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace game {

void MapEyeAnimationPlayer::Awake() {
  if (!animator.WasSet()) animator = gameObject().GetComponent<engine::Animator>();
}

void MapEyeAnimationPlayer::OnEnable() {
  engine::Animator* a = animator.Get();
  if (!a) return;
  const engine::AnimatorController* c = a->Controller();
  bool played = false;
  if (c) {
    // Play takes a normalised time, so the seconds are turned into a share of each layer's state.
    for (size_t l = 0; l < c->Layers().size(); ++l) {
      const engine::AnimatorController::Layer& layer = c->Layers()[l];
      const int index = layer.Find(kIdleState);
      if (index < 0) continue;
      const engine::AnimatorController::State& state = layer.states[static_cast<size_t>(index)];
      float duration = 0;
      if (!state.motions.empty() && state.motions.front().clip && state.speed > 0)
        duration = state.motions.front().clip->Length() / state.speed;
      a->Play(kIdleState, static_cast<int>(l), duration > 0 ? delay / duration : 0.0f);
      played = true;
    }
  }
  // Lets the animator report a missing controller or state in its usual words.
  if (!played) a->Play(kIdleState, -1, 0.0f);
}

}  // namespace game
