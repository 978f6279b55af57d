#pragma once
// One row of the leaderboard list: 1-based position, score, the player's name as the service holds
// it (plain text, never markup) and whether the row is the player's own.
#include <string>

namespace game {

struct LeaderboardItemData {
  int Position = 0;
  double Score = 0;
  std::string PlayerName;
  bool ShouldShowHighlight = false;

  // "Position: {0}"
  std::string ToString() const;
};

}  // namespace game
