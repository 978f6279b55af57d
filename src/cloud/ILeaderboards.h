#pragma once
// Leaderboards: post a score, read the player's own entry (with the tier id the service gave it),
// read one tier's page. Scores are doubles as the service keeps them; the service accepts whole
// numbers from 0 to its max_score and keeps each player's best.
#include <string>

#include "cloud/CloudResult.h"
#include "cloud/LeaderboardEntry.h"
#include "cloud/LeaderboardScoresPage.h"
#include "engine/tasks/Task.h"

namespace cloud {

class ILeaderboards {
public:
  virtual ~ILeaderboards() = default;
  // Each call is one post with a fresh random post id: a retry after a failure is a new post.
  virtual engine::ValueTask<CloudResult<LeaderboardEntry>> AddPlayerScoreAsync(std::string leaderboardId,
                                                                               double score) = 0;
  // NotFound when the player has posted nothing yet.
  virtual engine::ValueTask<CloudResult<LeaderboardEntry>> GetPlayerScoreAsync(std::string leaderboardId) = 0;
  // At most `limit` entries (1..500) of tier `tier`, best first, from the top.
  virtual engine::ValueTask<CloudResult<LeaderboardScoresPage>> GetScoresByTierAsync(
      std::string leaderboardId, std::string tier, int limit) = 0;
};

}  // namespace cloud
