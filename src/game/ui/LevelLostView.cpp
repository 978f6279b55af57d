/*
 * Plays the loss sequence when the loss controller reports a lost level. OnEnable subscribes, the
 * event starts LevelLostAsync, and that routine swaps the screen in behind a curtain before the
 * death counter runs. References are fetched again at each step, so an unset one skips its own
 * step and leaves the rest of the sequence running.
 */
#include "game/ui/LevelLostView.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/di/Injector.h"
#include "engine/tasks/FrameAsync.h"
#include "engine/ui/Text.h"
#include "game/core/DeathCounter.h"
#include "game/core/LevelController.h"
#include "game/economy/LevelLostController.h"
#include "game/ui/ActivableObject.h"
#include "game/ui/ScoreTextUpdater.h"

namespace game {

// The spelling of line 11 and the quotation marks of line 7 are part of the lines.
const std::array<std::string_view, 12> LevelLostView::deathTexts = {
    "OH, HI THERE. YOU ARE DEAD AND YOU TOOK A LOT OF PEOPLE WITH YOU",
    "TRY HARDER, I KNOW IT'S NOT SIMPLE",
    "NOBODY SAID THIS JOB WOULD BE EASY",
    "DO NOT CRY ABOUT IT, JUST TAKE ANOTHER PILL FROM YOUR STEWARD",
    "THIS TRIP WAS BETTER THAN THE LAST ONE!",
    "IT'S NOT PERSONAL",
    "DO YOU KNOW WHAT \"GIT GUD\" MEANS?",
    "YOU ARE PERFECT FOR THIS JOB",
    "ANOTHER BATCH OF MEAT, THANK YOU",
    "I LOVE HOW MANY SOULS YOU BRING ME OVER AND OVER AGAIN",
    "HOW IT IS EVEN POSSIBLE YOU ARE PERNAMENTLY DEAD?",
    "I CAN'T COUNT HOW MANY SOULS YOU BRING ME",
};

void LevelLostView::Describe(engine::TypeBuilder<LevelLostView>& t) {
  t.Field("activableLevelLost", &LevelLostView::activableLevelLost)
      .Field("deathCountText", &LevelLostView::deathCountText)
      .Field("blackScreenAnimator", &LevelLostView::blackScreenAnimator)
      .Field("deathText", &LevelLostView::deathText);
}

void LevelLostView::Inject(engine::Injector& in) {
  in.Get(levelController);
  in.Get(levelLostController);
  in.Get(deathCounter);
}

void LevelLostView::OnEnable() {
  levelLost_ = levelLostController->OnLevelLost.Subscribe([this] { StartRoutine(LevelLostAsync()); });
  SetCurtainShown(false);
}

// Ends the subscription made in OnEnable, so a loss reported while this component is disabled
// starts no sequence.
void LevelLostView::OnDisable() { levelLost_.Reset(); }

void LevelLostView::Restart() { levelController->RestartLevel(); }

std::string_view LevelLostView::PickDeathText(engine::Random& random) {
  // The upper bound passed is the array size, 12, so this relies on Range excluding it and giving
  // indices 0 to 11.
  return deathTexts[static_cast<size_t>(random.Range(0, static_cast<int>(deathTexts.size())))];
}

void LevelLostView::SetCurtainShown(bool shown) {
  if (engine::Animator* curtain = blackScreenAnimator.Get()) curtain->gameObject().SetActive(shown);
}

engine::Task LevelLostView::LevelLostAsync() {
  if (engine::Text* text = deathText.Get()) text->SetText(PickDeathText(GetRuntime()->GetRandom()));
  // The screen must not be the object that carries this component: switching that off would stop
  // this routine before the screen is shown again.
  if (ActivableObject* screen = activableLevelLost.Get()) screen->Deactivate();
  // The curtain's object has to be active before its animator is told to play.
  SetCurtainShown(true);
  if (engine::Animator* curtain = blackScreenAnimator.Get()) curtain->Play("Open");
  co_await engine::FrameAsync::DelayAsync(kCurtainOpenTime);

  if (ActivableObject* screen = activableLevelLost.Get()) screen->Activate();
  if (engine::Animator* curtain = blackScreenAnimator.Get()) curtain->Play("Close");
  // Zeroed while the curtain still covers the screen, so the count further down starts from 0 and
  // not from an earlier total.
  if (ScoreTextUpdater* counter = deathCountText.Get()) counter->UpdateScoreInstantly(0);
  co_await engine::FrameAsync::DelayAsync(kCurtainCloseTime);

  SetCurtainShown(false);
  // The count is read only now, after both waits.
  if (ScoreTextUpdater* counter = deathCountText.Get()) counter->UpdateScoreTo(deathCounter->Count());
}

}  // namespace game
