/*
 * Turns a level win into achievement counts. Inject fills the pointers and Start uses one of them
 * to subscribe. Each win then runs OnLevelWon, which compares the number of live cargos first with
 * zero and then with a full ship.
 */
#include "game/achievements/GameAchievementUnlocker.h"

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "game/achievements/AchievementsController.h"
#include "game/core/CargoControllerSettings.h"
#include "game/core/LevelController.h"
#include "game/core/UpgradeControllerSettings.h"
#include "game/economy/LevelWonController.h"
#include "game/passengers/CargoController.h"

namespace game {

void GameAchievementUnlocker::Describe(engine::TypeBuilder<GameAchievementUnlocker>&) {}

void GameAchievementUnlocker::Inject(engine::Injector& in) {
  in.Get(achievements_);
  in.Get(cargoController_);
  in.Get(cargoSettings_);
  in.Get(levelController_);
  in.Get(levelWonController_);
  in.Get(upgradeSettings_);
}

void GameAchievementUnlocker::Start() {
  levelWon_ = levelWonController_->OnLevelWon.Subscribe([this] { OnLevelWon(); });
}

void GameAchievementUnlocker::OnLevelWon() {
  if (levelController_->IsIntroLevel()) return;
  const int live = cargoController_->CargosLive();
  if (live == 0) achievements_->IncrementAchievement(AchievementType::NoCargosLeft);
  const int index = levelController_->CurrentLevelIndex();
  // NoCargosLeft has been handled by now, so a level outside the standard range can still earn
  // that one.
  if (index < 0 || index >= levelController_->StandardLevelsCount()) return;
  // With a default of 4 and a maximum upgrade of 6, the win must end with exactly 10 live cargos.
  const int fullShip = cargoSettings_->DefaultCargoCount() + upgradeSettings_->cargos.MaxUpgrade();
  if (live == fullShip) achievements_->IncrementAchievement(AchievementType::AllCargosDelivered);
}

}  // namespace game
