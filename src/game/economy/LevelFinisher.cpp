/*
 * Runs a countdown and two subscriptions that compete to end the level. All of them go through
 * Finish, which lets one caller past, and that caller starts the win or loss routine. Start uses
 * levelController and player unchecked, so Inject must come first.
 */
#include "game/economy/LevelFinisher.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "game/bosses/Boss.h"
#include "game/combat/Player.h"
#include "game/core/LevelController.h"
#include "game/core/LevelFinishedSignal.h"
#include "game/economy/LevelLostController.h"
#include "game/economy/LevelWonController.h"
#include "game/levels/LevelBookmark.h"

namespace game {

void LevelFinisher::Describe(engine::TypeBuilder<LevelFinisher>&) {}

void LevelFinisher::Inject(engine::Injector& in) {
  in.Get(player);
  in.Get(levelWonController);
  in.Get(levelLostController);
  in.Get(levelController);
  in.Get(signalBus);
  in.TryGet(bookmark_);
}

void LevelFinisher::Start() {
  if (const LevelSettings* level = levelController->CurrentLevel()) {
    // A Duration of 90 with 30 seconds cut leaves 60; a cut longer than the level leaves 0, which
    // wins on the next Update.
    timeToFinish = static_cast<float>(level->Duration());
    // A bookmarked level starts at its wave: the skipped waves' time is off the clock.
    if (bookmark_ != nullptr && bookmark_->AppliesTo(level->Name()))
      timeToFinish = std::max(0.0f, timeToFinish - static_cast<float>(bookmark_->cutSeconds));
    hasTimeLimit = true;
  }
  bossDestroyed_ = Boss::OnBossDestroyed.Subscribe([this](Boss*) { BossDestroyed(); });
  shipDestroyed_ = player->OnThisDestroyed.Subscribe([this] { ShipDestroyed(); });
}

void LevelFinisher::OnDestroy() {
  // The handlers capture this, and the boss event belongs to the class, so it outlives this
  // component.
  bossDestroyed_.Reset();
  shipDestroyed_.Reset();
}

void LevelFinisher::Update() {
  // Without a time limit timeToFinish stays at its initial 0, so dropping the hasTimeLimit test
  // would win the level on the first frame.
  if (isFinished || !hasTimeLimit) return;
  timeToFinish -= GetRuntime()->GetTime().DeltaTime();
  if (timeToFinish <= 0) TimeRanOut();
}

void LevelFinisher::TimeRanOut() {
  if (Finish()) StartRoutine(levelWonController->LevelWonAsync());
}

void LevelFinisher::BossDestroyed() {
  if (Finish()) StartRoutine(levelWonController->LevelWonAsync());
}

void LevelFinisher::ShipDestroyed() {
  if (Finish()) StartRoutine(levelLostController->LevelLostAsync());
}

bool LevelFinisher::Finish() {
  if (isFinished) return false;
  // Set before the signal fires, so a listener that causes another ending is already turned away.
  isFinished = true;
  signalBus->Fire<LevelFinishedSignal>();
  return true;
}

}  // namespace game
