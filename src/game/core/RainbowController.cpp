/*
 * Decides when a rainbow may drop and records its collection, combining the saved flags with the
 * level list and the unlocked index. It keeps no progress of its own, so each answer reflects the
 * current state of those services.
 */
#include "game/core/RainbowController.h"

#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "game/core/LevelController.h"
#include "game/core/LevelDataController.h"
#include "game/core/RainbowCollectedSignal.h"
#include "game/core/RainbowDataController.h"

namespace game {

void RainbowController::Inject(engine::Injector& in) {
  in.Get(settings_);
  in.Get(signalBus_);
  in.Get(rainbowData_);
  in.Get(levelData_);
  in.Get(levelController_);
}

int RainbowController::RainbowsCollected() const { return rainbowData_->GetRainbowsCollected(); }

bool RainbowController::IsAbleToDropRainbow() const {
  return levelData_->GetUnlockedLevelIndex() >= levelController_->StandardLevelsCount();
}

void RainbowController::CollectRainbow(int levelIndex) {
  // Without a flag the save would do nothing but the signal would still fire; this check keeps the
  // two together.
  if (!rainbowData_->HasFlag(levelIndex)) return;
  rainbowData_->SaveRainbowCollected(levelIndex);
  signalBus_->Fire<RainbowCollectedSignal>();
}

bool RainbowController::CanDropRainbow(int levelIndex) const {
  if (!IsAbleToDropRainbow()) return false;
  // Must come before the list is indexed: with 10 standard levels, -1, 10 and 1000 all stop here.
  if (levelIndex < 0 || levelIndex >= levelController_->StandardLevelsCount()) return false;
  const game::LevelSettings* level = levelController_->LevelSettings()[static_cast<size_t>(levelIndex)];
  if (level == nullptr || !level->DropsRainbow()) return false;
  // HasFlag is asked first because IsCollected throws for an index without a flag.
  if (!rainbowData_->HasFlag(levelIndex) || rainbowData_->IsCollected(levelIndex)) return false;
  return levelIndex < levelData_->GetUnlockedLevelIndex();
}

}  // namespace game
