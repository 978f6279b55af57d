/*
 * Ties a recoil animation to a gun's shot event while the component is enabled; in a build without
 * the animator header the event still arrives but plays nothing.
 */
#include "game/combat/GunRecoilAnimator.h"

#include "engine/assets/Reflection.h"
#include "game/combat/Gun.h"

#if __has_include("engine/anim/Animator.h")
#include "engine/anim/Animator.h"
#define NF_HAS_ANIMATOR 1
#else
#define NF_HAS_ANIMATOR 0
#endif

namespace game {

void GunRecoilAnimator::Describe(engine::TypeBuilder<GunRecoilAnimator>& t) {
  t.Field("gun", &GunRecoilAnimator::gun);
#if NF_HAS_ANIMATOR
  t.Field("animator", &GunRecoilAnimator::animator);
#endif
}

void GunRecoilAnimator::OnEnable() {
  // The gun is looked up on each enable, so a changed reference takes effect at the next one.
  if (Gun* g = gun.Get()) fired_ = g->OnBulletFired.Subscribe([this] { PlayRecoil(); });
}

void GunRecoilAnimator::OnDisable() { fired_.Reset(); }

void GunRecoilAnimator::PlayRecoil() {
#if NF_HAS_ANIMATOR
  if (auto* anim = animator.Get()) anim->Play("Recoil");
#endif
}

}  // namespace game
