/*
 * Compares the current level's coin cap with the coins recorded under its index.
 */
#include "game/economy/ContractUtils.h"

#include "engine/di/Injector.h"
#include "game/core/LevelController.h"
#include "game/core/LevelDataController.h"

namespace game {

void ContractUtils::Inject(engine::Injector &in) {
  in.Get(levelController);
  in.Get(levelDataController);
}

bool ContractUtils::IsCurrentContractFinished() const {
  const LevelSettings *level = levelController->CurrentLevel();
  if (level == nullptr) return false;
  // With a cap of 500, 500 recorded coins finish the contract, while 499 leave 1 and do not.
  return level->MaxCoins() - levelDataController->GetCoinsEarned(levelController->CurrentLevelIndex()) <= 0;
}

}  // namespace game
