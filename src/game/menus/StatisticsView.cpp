/*
 * Writes the coin balance and the overall score into two labels, once, in Start. Later changes to
 * either value don't reach the labels.
 */
#include "game/menus/StatisticsView.h"

#include <fmt/format.h>

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "engine/ui/Text.h"
#include "game/core/HighscoreController.h"
#include "game/economy/CoinWallet.h"

namespace game {

void StatisticsView::Describe(engine::TypeBuilder<StatisticsView>& t) {
  t.Field("coinsText", &StatisticsView::coinsText).Field("highscoreText", &StatisticsView::highscoreText);
}

void StatisticsView::Inject(engine::Injector& in) {
  in.Get(coinWallet);
  in.Get(highscoreController);
}

void StatisticsView::Start() {
  // Each label is written only if both it and its data source are present, so one missing piece
  // doesn't stop the other label.
  if (engine::Text* coins = coinsText.Get(); coins && coinWallet)
    coins->SetText(fmt::format("{0}", coinWallet->Coins()));
  if (engine::Text* score = highscoreText.Get(); score && highscoreController)
    score->SetText(fmt::format("{0}", highscoreController->GetOverallScore()));
}

}  // namespace game
