/*
 * Plays the side bar's open and close animations, using isActive to drop repeated requests.
 */
#include "game/menus/UISideBarAnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"

namespace game {

void UISideBarAnimatorController::Describe(engine::TypeBuilder<UISideBarAnimatorController>& t) {
  t.Field("animator", &UISideBarAnimatorController::animator);
}

void UISideBarAnimatorController::Show() {
  if (isActive) return;
  // The flag changes even when no animator is set, since Play checks for one only afterwards. It
  // tells what was requested last, not how far the animation has got.
  isActive = true;
  Play("Show");
}

void UISideBarAnimatorController::Hide() {
  if (!isActive) return;
  isActive = false;
  Play("Hide");
}

void UISideBarAnimatorController::Play(const char* state) {
  if (engine::Animator* a = animator.Get()) a->Play(state);
}

}  // namespace game
