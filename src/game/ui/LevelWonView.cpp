/*
 * Plays the win screen when the win controller reports a won level. The subscription to that event
 * lives from OnEnable to OnDisable, while the info button's is made in Start. LevelWon starts two
 * routines that do not wait for each other; both read the win controller, and the earnings one
 * also reads the coin retriever. Each routine first hides what it is going to reveal, then shows
 * it piece by piece between waits.
 */
#include "game/ui/LevelWonView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "engine/tasks/FrameAsync.h"
#include "game/economy/LevelCoinsRetriever.h"
#include "game/economy/LevelWonController.h"
#include "game/menus/StarInfoPromptView.h"
#include "game/menus/UIButton.h"
#include "game/ui/ActivableObject.h"
#include "game/ui/LevelWonContractFinishedView.h"
#include "game/ui/ScoreTextUpdater.h"

namespace game {

namespace {

// An unset reference is skipped, so a scene that leaves out one of the objects still plays the
// rest of the screen.
void SetShown(engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void LevelWonView::Describe(engine::TypeBuilder<LevelWonView>& t) {
  t.Field("activableLevelWon", &LevelWonView::activableLevelWon)
      .Field("starObjects", &LevelWonView::starObjects)
      .Field("coinsCollectedGO", &LevelWonView::coinsCollectedGO)
      .Field("passengersDeliveredGO", &LevelWonView::passengersDeliveredGO)
      .Field("starBonusGo", &LevelWonView::starBonusGo)
      .Field("totalScoreUpdater", &LevelWonView::totalScoreUpdater)
      .Field("contractView", &LevelWonView::contractView)
      .Field("rainbowGO", &LevelWonView::rainbowGO)
      .Field("infoButton", &LevelWonView::infoButton);
}

void LevelWonView::Inject(engine::Injector& in) {
  in.Get(levelWonController);
  in.Get(levelCoinsRetriever);
  // This one may be absent, so the click handler in Start tests it; the two above are used without
  // a test.
  in.TryGet(starInfoPromptView);
}

void LevelWonView::Start() {
  if (UIButton* button = infoButton.Get())
    info_ = button->OnClick.Subscribe([this] {
      if (starInfoPromptView != nullptr) starInfoPromptView->Activate();
    });
}

void LevelWonView::OnEnable() {
  levelWon_ = levelWonController->OnLevelWon.Subscribe([this] { LevelWon(); });
}

// With the subscription dropped, a win raised while the component is disabled starts no reveal.
void LevelWonView::OnDisable() { levelWon_.Reset(); }

void LevelWonView::LevelWon() {
  if (ActivableObject* screen = activableLevelWon.Get()) screen->Activate();
  StartRoutine(ShowStarsAsync());
  StartRoutine(ShowEarningsAsync());
  SetShown(rainbowGO, levelWonController->WasRainbowCollected());
}

engine::Task LevelWonView::ShowStarsAsync() {
  for (auto& star : starObjects) SetShown(star, false);
  co_await engine::FrameAsync::DelayAsync(kFirstStarDelay);
  // Read after the first wait, so the count is the one the controller holds then, not at the
  // moment of the win.
  const int stars = levelWonController->Stars();
  // The second bound keeps the index inside starObjects whatever count the controller gives. With
  // 2 stars, indices 0 and 1 are shown and the last star stays hidden.
  for (int i = 0; i < stars && i < static_cast<int>(starObjects.size()); ++i) {
    co_await engine::FrameAsync::DelayAsync(kStarInterval);
    OnShowStar.Raise(i);
    SetShown(starObjects[static_cast<size_t>(i)], true);
  }
}

engine::Task LevelWonView::ShowEarningsAsync() {
  SetShown(coinsCollectedGO, false);
  SetShown(passengersDeliveredGO, false);
  SetShown(starBonusGo, false);
  if (LevelWonContractFinishedView* contract = contractView.Get()) contract->Deactivate();

  ScoreTextUpdater* total = totalScoreUpdater.Get();
  const int collected = levelCoinsRetriever->GetCoinsCollected();
  if (total != nullptr) total->UpdateScoreTo(collected);
  SetShown(coinsCollectedGO, true);
  co_await engine::FrameAsync::DelayAsync(kEarningsStageTime);

  // Each target is a running total, not an amount to add: with 40 coins collected and 60 from
  // cargo, the label counts to 40 and then on to 100.
  if (total != nullptr) total->UpdateScoreTo(collected + levelCoinsRetriever->GetAllCargoCoins());
  SetShown(passengersDeliveredGO, true);
  co_await engine::FrameAsync::DelayAsync(kEarningsStageTime);

  // With fewer than three stars this stage and its wait are skipped, so the contract line follows
  // the fares stage directly.
  if (levelWonController->Stars() == 3) {
    SetShown(starBonusGo, true);
    if (total != nullptr) total->UpdateScoreTo(levelCoinsRetriever->GetCurrentCoinsWithBonus());
    co_await engine::FrameAsync::DelayAsync(kEarningsStageTime);
  }
  if (LevelWonContractFinishedView* contract = contractView.Get()) contract->TryActivate();
}

}  // namespace game
