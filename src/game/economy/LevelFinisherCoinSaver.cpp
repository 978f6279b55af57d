/*
 * Pays the wallet only the improvement over the best payout recorded for the level, so a replay
 * cannot earn the same coins twice. Wins and losses differ just in the amount they pass to
 * PayLevel.
 */
#include "game/economy/LevelFinisherCoinSaver.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/core/LevelController.h"
#include "game/core/LevelDataController.h"
#include "game/economy/CoinWallet.h"
#include "game/economy/LevelCoinsRetriever.h"

namespace game {

void LevelFinisherCoinSaver::Inject(engine::Injector& in) {
  in.Get(levelDataController);
  in.Get(coinWallet);
  in.Get(levelController);
  in.Get(settings);
  in.Get(levelCoinsRetriever);
}

void LevelFinisherCoinSaver::AddVictoryCoins(bool isAllStarBonusActive) {
  PayLevel(isAllStarBonusActive ? levelCoinsRetriever->GetCurrentCoinsWithBonus() : levelCoinsRetriever->GetCurrentCoins());
}

void LevelFinisherCoinSaver::AddLoseCoins() { PayLevel(levelCoinsRetriever->GetCurrentCoins()); }

void LevelFinisherCoinSaver::PayLevel(int earned) {
  const LevelSettings* level = levelController->CurrentLevel();
  if (!level) {
    engine::Log::Warning(
        "A level ended with {} coins earned but no level is current; start levels through LevelController "
        "so their payout is recorded",
        earned);
    return;
  }
  const int index = levelController->CurrentLevelIndex();
  const int best = levelDataController->GetCoinsEarned(index);
  if (best >= earned) return;
  // With a cap of 100, a best of 60 and 130 earned, 100 is credited, 40 is paid and 100 is
  // recorded; earning 130 again pays nothing.
  const int credited = std::min(level->MaxCoins(), earned);
  // A recorded best above the cap gives a negative difference, which becomes 0, and the record is
  // not lowered.
  const int payout = std::max(0, credited - best);
  if (payout > 0) coinWallet->AddCoins(payout);
  if (credited > best) levelDataController->SaveCoinsEarned(index, credited);
}

}  // namespace game
