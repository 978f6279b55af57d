#pragma once
// Pays a finished play into the wallet under the level's contract (LevelSettings.maxCoins): a level
// pays at most its contract over all its plays together, and a replay pays only what it earns
// beyond the best payout already credited ("coins-per-level" + index).
//
// With E earned now, B the best credited so far and M the contract: nothing happens when B >= E;
// otherwise B' = min(M, E), the wallet gets max(0, B' - B) and the level's best becomes max(B, B').
// The two max() guard a contract lowered below an earlier best: without them the wallet would be
// charged B' - B < 0 and the best would fall, so the next play would be paid the same coins again.
// Nothing is added to the wallet (and "Current coins" is not logged) when the payout is 0.
//
// A game scene service. The win sequence calls AddVictoryCoins when it starts, so coins collected
// during the fly-out are not paid; the loss sequence calls AddLoseCoins (only collected coins count
// then, the fares being 0 with the ship destroyed).
#include "engine/di/TypeList.h"
#include "game/core/LevelFinisherCoinSaverSettings.h"

namespace engine {
class Injector;
}

namespace game {

class CoinWallet;
class LevelCoinsRetriever;
class LevelController;
class LevelDataController;

class LevelFinisherCoinSaver {
public:
  using Settings = LevelFinisherCoinSaverSettings;
  using Interfaces = engine::TypeList<>;

  void Inject(engine::Injector& in);

  float AllStarBonusMultiplier() const { return settings->AllStarBonusMultiplier(); }

  // Pays GetCurrentCoinsWithBonus() when `isAllStarBonusActive` (a three-star win), else
  // GetCurrentCoins().
  void AddVictoryCoins(bool isAllStarBonusActive);
  void AddLoseCoins();

private:
  void PayLevel(int earned);

  LevelDataController* levelDataController = nullptr;
  CoinWallet* coinWallet = nullptr;
  LevelController* levelController = nullptr;
  Settings* settings = nullptr;
  LevelCoinsRetriever* levelCoinsRetriever = nullptr;
};

}  // namespace game
