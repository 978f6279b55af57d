/*
 * Pops up a titled, counting value and can take it away again. Show prepares the counter, switches
 * the object on and, if asked, starts HideAsync. That routine waits out the count and hands over
 * to the animator, whose "Hide" clip leads back to HideFromAnim.
 */
#include "game/ui/ValueHighlightView.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/FrameAsync.h"
#include "game/ui/ScoreTextUpdater.h"

namespace game {

void ValueHighlightView::Describe(engine::TypeBuilder<ValueHighlightView>& t) {
  t.Field("valueUpdater", &ValueHighlightView::valueUpdater).Field("animator", &ValueHighlightView::animator);
}

void ValueHighlightView::RegisterAnimationEvents() {
  engine::AnimationEvents::Register<ValueHighlightView>("HideFromAnim", &ValueHighlightView::HideFromAnim);
}

void ValueHighlightView::Show(std::string_view titleText, int value, bool hideOnFinish) {
  if (ScoreTextUpdater* counter = valueUpdater.Get()) {
    counter->SetPrefixText(titleText);
    // The jump to 0 makes a reused pop-up count from 0, not from its previous value.
    counter->UpdateScoreInstantly(0);
    counter->UpdateScoreTo(value);
  }
  gameObject().SetActive(true);
  if (hideOnFinish) StartRoutine(HideAsync());
}

engine::Task ValueHighlightView::HideAsync() {
  const ScoreTextUpdater* counter = valueUpdater.Get();
  const float delay = counter != nullptr ? counter->UpdateDelay() : 0.0f;
  // The wait follows the counter's own duration: an UpdateDelay of 1 gives 1.2 s in total.
  co_await engine::FrameAsync::DelayAsync(delay + kHideAfterCount);
  if (engine::Animator* a = animator.Get())
    a->Play("Hide");
  else
    HideFromAnim();
}

void ValueHighlightView::HideFromAnim() { gameObject().SetActive(false); }

}  // namespace game
