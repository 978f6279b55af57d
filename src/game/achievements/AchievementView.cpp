/*
 * Runs the pop-up as a small state machine driven by animation events and one delay routine.
 * isActive_ is true from Show until the hide has ended, and hiding_ only while the hide plays; the
 * event handlers check these flags to ignore events that no longer apply.
 */
#include "game/achievements/AchievementView.h"

#include <algorithm>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/FrameAsync.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementModel.h"

namespace game {

void AchievementView::Describe(engine::TypeBuilder<AchievementView>& t) {
  t.Field("achievementText", &AchievementView::achievementText)
      .Field("achievementIcon", &AchievementView::achievementIcon)
      .Field("delaySeconds", &AchievementView::delaySeconds)
      .Field("animator", &AchievementView::animator);
}

void AchievementView::RegisterAnimationEvents() {
  engine::AnimationEvents::Register<AchievementView>("PopUpAnimationEnded",
                                                     &AchievementView::PopUpAnimationEnded);
  engine::AnimationEvents::Register<AchievementView>("HideAnimationEnded",
                                                     &AchievementView::HideAnimationEnded);
}

void AchievementView::Show(const AchievementModel& model) {
  if (engine::Text* text = achievementText.Get()) text->SetText(model.AchievementName());
  if (engine::Image* icon = achievementIcon.Get()) icon->sprite = model.Icon();
  // A wait left from an earlier Show would otherwise start the hide over the new achievement.
  StopAllRoutines();
  hiding_ = false;
  // Read before SetActive(true), after which it could not tell a fresh start from a restart.
  const bool wasActive = gameObject().ActiveSelf();
  gameObject().SetActive(true);
  // Already on: switching on again would not restart the animation, so start it by hand.
  if (wasActive)
    if (engine::Animator* a = animator.Get()) a->Play(kPopUpState, 0, 0.0f);
  isActive_ = true;
}

void AchievementView::PopUpAnimationEnded() {
  if (!isActive_ || hiding_) return;
  // A repeated end event restarts the wait, so two routines never run side by side.
  StopAllRoutines();
  StartRoutine(HideAfterDelay());
}

engine::Task AchievementView::HideAfterDelay() {
  // Clamped when used, so a delay of 7 waits 5 seconds and -1 waits 0.
  co_await engine::FrameAsync::DelayAsync(std::clamp(delaySeconds, 0.0f, 5.0f));
  // Set before the hide starts, because HideAnimationEnded returns at once while it is false.
  hiding_ = true;
  // Without an animator no end event would follow, so the pop-up is switched off directly.
  if (engine::Animator* a = animator.Get())
    a->Play(kHideState, 0, 0.0f);
  else
    HideAnimationEnded();
}

void AchievementView::HideAnimationEnded() {
  if (!hiding_) return;  // a Show() during the hide restarted the pop-up
  hiding_ = false;
  isActive_ = false;
  gameObject().SetActive(false);
}

}  // namespace game
