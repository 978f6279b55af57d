/*
 * Restarts a button's press animation from that button's click event. Awake fills the empty
 * references first, because OnEnable needs the button to subscribe to it; OnDisable drops the
 * subscription, so enabling again leaves one handler and not two.
 */
#include "game/hangar/UIButtonPressAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "game/menus/UIButton.h"

namespace game {

void UIButtonPressAnimator::Describe(engine::TypeBuilder<UIButtonPressAnimator>& t) {
  t.Field("animator", &UIButtonPressAnimator::animator).Field("uiButton", &UIButtonPressAnimator::uiButton);
}

void UIButtonPressAnimator::Awake() {
  if (!animator) animator = gameObject().GetComponent<engine::Animator>();
  if (!uiButton) uiButton = gameObject().GetComponent<UIButton>();
}

void UIButtonPressAnimator::OnEnable() {
  UIButton* button = uiButton.Get();
  if (button == nullptr) return;
  click_ = button->OnClick.Subscribe([this] {
    // The animator is looked up at each click, so a missing one makes the click do nothing here.
    if (engine::Animator* a = animator.Get()) a->Play("ButtonPress", -1, 0);
  });
}

void UIButtonPressAnimator::OnDisable() { click_.Reset(); }

}  // namespace game
