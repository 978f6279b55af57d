#pragma once
// Plays the animation state "Recoil" on each shot of its gun, while active. Needs the engine's
// animation module: it is registered for scenes only in builds that have engine/anim/Animator.h.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Animator;
}  // namespace engine

namespace game {

class Gun;

class GunRecoilAnimator : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<GunRecoilAnimator>& t);

  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<Gun> gun;
  engine::Ref<engine::Animator> animator;

private:
  void PlayRecoil();

  engine::Subscription fired_;
};

}  // namespace game
