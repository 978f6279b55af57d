#pragma once
// The game's door to the one online leaderboard, "Star_Leaderboards". Every call folds the
// service's errors into "no result" (false or an empty optional), so callers only ever see success
// or nothing; the service's own error stays in the log.
//
// An application service (single, interfaces and self); stateless. When no leaderboard service is
// bound (tests without a backend) every call fails as if offline.
#include <optional>
#include <string>

#include "cloud/LeaderboardEntry.h"
#include "cloud/LeaderboardScoresPage.h"
#include "engine/di/TypeList.h"
#include "engine/tasks/Task.h"
#include "game/online/LeaderboardTier.h"

namespace cloud {
class ILeaderboards;
}
namespace engine {
class Injector;
}

namespace game {

class LeaderboardsController {
public:
  using Interfaces = engine::TypeList<>;
  static constexpr const char* Tier1Name = "Tier1";
  static constexpr const char* Tier2Name = "Tier2";
  static constexpr const char* Tier3Name = "Tier3";
  static constexpr const char* LeaderboardId = "Star_Leaderboards";
  static constexpr int PageLimit = 500;

  void Inject(engine::Injector& in);

  // Posts `score` for the signed-in player; true when the service accepted it.
  engine::ValueTask<bool> TrySaveScore(int score);
  // The player's own entry; empty on any failure and when the player has posted nothing yet.
  engine::ValueTask<std::optional<cloud::LeaderboardEntry>> GetPlayerScore();
  // The best PageLimit entries of `tier`, best first; empty on any failure.
  engine::ValueTask<std::optional<cloud::LeaderboardScoresPage>> GetScorePage(std::string tier);

  // "Tier1", "Tier2", "Tier3" to their tier; any other id reads as Tier1.
  static LeaderboardTier GetLeaderboardTier(const std::string& tier);

private:
  cloud::ILeaderboards* leaderboards_ = nullptr;
};

}  // namespace game
