#pragma once
// One player's entry on a leaderboard, as the service returns it.
#include <string>

namespace cloud {

struct LeaderboardEntry {
  std::string playerId;
  std::string playerName;
  int rank = 0;  // 0-based place within the list it came from (its tier for pages)
  double score = 0;
  std::string tier;         // the service's tier id ("Tier1"); the game never computes it
  std::string updatedTime;  // ISO 8601, UTC
};

}  // namespace cloud
