/*
 * Brackets a scene load with the transition screen. SlideInAsync blocks input, raises its event
 * and waits for the animation; SlideOut reverses this without waiting.
 */
#include "game/menus/TransitionScreenController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "game/menus/TransitionScreenAnimator.h"

namespace game {

void TransitionScreenController::Describe(engine::TypeBuilder<TransitionScreenController>& t) {
  t.Field("transitionScreenAnimator", &TransitionScreenController::transitionScreenAnimator)
      .Field("uiBlocking", &TransitionScreenController::uiBlocking);
}

void TransitionScreenController::OnEnable() {
  // A later controller doesn't replace a living instance, but it can take over once that one is
  // destroyed.
  if (instance_.Get() == nullptr) instance_ = this;
  if (engine::GameObject* blocking = uiBlocking.Get()) blocking->SetActive(false);
}

engine::Task TransitionScreenController::SlideInAsync() {
  if (engine::GameObject* blocking = uiBlocking.Get()) blocking->SetActive(true);
  OnSlideIn.Raise();
  // Without an animator there is nothing to wait for, so the task completes right after the event.
  if (TransitionScreenAnimator* a = transitionScreenAnimator.Get()) co_await a->AnimateSlideInAsync();
}

void TransitionScreenController::SlideOut() {
  if (engine::GameObject* blocking = uiBlocking.Get()) blocking->SetActive(false);
  OnSlideOut.Raise();
  if (TransitionScreenAnimator* a = transitionScreenAnimator.Get()) a->AnimateSlideOut();
}

}  // namespace game
