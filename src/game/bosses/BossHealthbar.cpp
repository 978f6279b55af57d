/*
 * Turns the bosses' events into bar movements and a closing animation. Activate switches the
 * object on, OnEnable then subscribes, and OnDisable drops both subscriptions, so events reach the
 * bar only in between. The events are shared by all bosses, and the values shown are those of the
 * boss last hit.
 */
#include "game/bosses/BossHealthbar.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "game/bosses/Boss.h"
#include "game/story/DelayedMaskedBar.h"
#include "game/story/MaskedBar.h"

namespace game {

void BossHealthbar::Describe(engine::TypeBuilder<BossHealthbar>& t) {
  t.Field("instantBar", &BossHealthbar::instantBar)
      .Field("slowBar", &BossHealthbar::slowBar)
      .Field("animator", &BossHealthbar::animator);
}

void BossHealthbar::Activate() { gameObject().SetActive(true); }

void BossHealthbar::OnEnable() {
  bossHit_ = Boss::OnBossHit.Subscribe([this](Boss* boss) { BossHit(boss); });
  bossDestroyed_ = Boss::OnBossDestroyed.Subscribe([this](Boss*) { BossDestroyed(); });
}

void BossHealthbar::OnDisable() {
  // The handlers capture this, so they must not outlast the time the component is enabled.
  bossHit_.Reset();
  bossDestroyed_.Reset();
}

void BossHealthbar::BossHit(Boss* boss) {
  const auto total = static_cast<float>(boss->GetBossHealth());
  const auto full = static_cast<float>(boss->GetDefaultHealth());
  // Both bars show nothing for a boss without a health to measure against (MaskedBar's rule).
  if (MaskedBar* bar = instantBar.Get()) bar->UpdateBarPosition(total, full);
  // Both bars get the same pair of values and differ only in how they reach it.
  if (DelayedMaskedBar* bar = slowBar.Get()) bar->UpdateBarPositionGradually(total, full);
}

void BossHealthbar::BossDestroyed() {
  // Only the animation is started here; the object is not switched off and stays subscribed.
  if (engine::Animator* a = animator.Get()) a->Play("Disappear");
}

}  // namespace game
