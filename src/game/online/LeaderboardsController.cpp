/*
 * Wraps the online leaderboard service so that callers get a plain bool or optional instead of
 * error codes. The coroutines first check that a service was injected, then await one request on
 * the same board and reduce a failure to false or an empty optional. GetLeaderboardTier stands
 * apart as a plain mapping from a tier id to the enum.
 */
#include "game/online/LeaderboardsController.h"

#include "cloud/ILeaderboards.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"

namespace game {

void LeaderboardsController::Inject(engine::Injector& in) { in.TryGet(leaderboards_); }

engine::ValueTask<bool> LeaderboardsController::TrySaveScore(int score) {
  // A missing service gives the caller the same answer as a failed post, but leaves no warning in
  // the log.
  if (leaderboards_ == nullptr) co_return false;
  auto result = co_await leaderboards_->AddPlayerScoreAsync(LeaderboardId, static_cast<double>(score));
  if (!result.IsOk()) {
    engine::Log::Warning("Posting the score {0} failed: {1} {2}", score,
                         cloud::CloudErrorCodeName(result.Code()), result.Error().message);
    co_return false;
  }
  co_return true;
}

// An empty result covers three cases the caller cannot tell apart: no service, no score yet and a
// failed request. Only the last one is logged.
engine::ValueTask<std::optional<cloud::LeaderboardEntry>> LeaderboardsController::GetPlayerScore() {
  if (leaderboards_ == nullptr) co_return std::nullopt;
  auto result = co_await leaderboards_->GetPlayerScoreAsync(LeaderboardId);
  if (!result.IsOk()) {
    // A player with no score yet is the normal first-run case, not a failure worth a warning.
    if (result.Code() != cloud::CloudErrorCode::NotFound)
      engine::Log::Warning("Reading the player's score failed: {0} {1}",
                           cloud::CloudErrorCodeName(result.Code()), result.Error().message);
    co_return std::nullopt;
  }
  co_return result.Value();
}

// The tier is taken by value so that the coroutine owns its copy: it is read again for the warning
// after the await, when a caller's string might already be gone.
engine::ValueTask<std::optional<cloud::LeaderboardScoresPage>> LeaderboardsController::GetScorePage(
    std::string tier) {
  if (leaderboards_ == nullptr) co_return std::nullopt;
  auto result = co_await leaderboards_->GetScoresByTierAsync(LeaderboardId, tier, PageLimit);
  if (!result.IsOk()) {
    engine::Log::Warning("Reading the page of tier {0} failed: {1} {2}", tier,
                         cloud::CloudErrorCodeName(result.Code()), result.Error().message);
    co_return std::nullopt;
  }
  co_return result.Value();
}

// An id that matches neither name falls back to Tier1, without a log entry.
LeaderboardTier LeaderboardsController::GetLeaderboardTier(const std::string& tier) {
  if (tier == Tier2Name) return LeaderboardTier::Tier2;
  if (tier == Tier3Name) return LeaderboardTier::Tier3;
  return LeaderboardTier::Tier1;
}

}  // namespace game
