/*
 * Plays the transition screen's two slides and switches its object on and off around them. The
 * slide-in ends by a timer, whereas the slide-out ends when its animation event calls SlideOutEnd.
 */
#include "game/menus/TransitionScreenAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"

namespace game {

void TransitionScreenAnimator::Describe(engine::TypeBuilder<TransitionScreenAnimator>& t) {
  t.Field("slideInDelay", &TransitionScreenAnimator::slideInDelay, 0.0f, 3.0f)
      .Field("animator", &TransitionScreenAnimator::animator);
}

// The cast drops the fraction: 0.4 s gives 400 ms, and 0.0015 s gives 1 ms.
int TransitionScreenAnimator::SlideInMilliseconds() const { return static_cast<int>(slideInDelay * 1000.0f); }

engine::Task TransitionScreenAnimator::AnimateSlideInAsync() {
  // The object is hidden between transitions, so it is switched on before its animator is told to
  // play.
  GetGameObject()->SetActive(true);
  if (engine::Animator* a = animator.Get()) a->Play(kSlideInState);
  co_await engine::DelayRealtime(SlideInMilliseconds());
}

void TransitionScreenAnimator::AnimateSlideOut() {
  engine::Animator* a = animator.Get();
  // Without an animator (or while hidden) there is no animation whose end would hide the screen.
  if (a == nullptr || !GetGameObject()->ActiveInHierarchy()) {
    SlideOutEnd();
    return;
  }
  a->Play(kSlideOutState);
}

void TransitionScreenAnimator::SlideOutEnd() { GetGameObject()->SetActive(false); }

void TransitionScreenAnimator::Reset() { animator = GetGameObject()->GetComponent<engine::Animator>(); }

}  // namespace game
