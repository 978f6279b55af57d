/*
 * Compares the current overall score with the last accepted one and posts it only when it is
 * higher. The saved value changes only after the service accepts, so a failed post leaves it as it
 * was.
 */
#include "game/online/StarLeaderboardController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/Injector.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/HighscoreController.h"
#include "game/online/LeaderboardsController.h"

namespace game {

void StarLeaderboardController::Inject(engine::Injector& in) {
  in.Get(leaderboardsController_);
  in.Get(highscoreController_);
  in.Get(store_);
  in.Get(runtime_);
}

void StarLeaderboardController::Initialize() {
  // Safe to repeat: an existing item is kept, which lets the post routine call this itself.
  if (!lastScoreSent_) lastScoreSent_.emplace(LastScoreSentKey, *store_);
}

void StarLeaderboardController::TryUpdateScore() {
  runtime_->GetScheduler().RunAppTask(TryUpdateScoreAsync());
}

engine::Task StarLeaderboardController::TryUpdateScoreAsync() {
  Initialize();
  const int score = highscoreController_->GetOverallScore();
  if (lastScoreSent_->Value() >= score) co_return;
  const bool sent = co_await leaderboardsController_->TrySaveScore(score);
  if (!sent) co_return;  // the next won level tries again
  // The saved value is read again because another post may have finished during the wait: if 45
  // was stored while 40 was pending, max(45, 40) keeps 45.
  lastScoreSent_->SetValue(std::max(lastScoreSent_->Value(), score));
  engine::Log::Info("Overall score {0} posted to the star leaderboard", score);
}

}  // namespace game
