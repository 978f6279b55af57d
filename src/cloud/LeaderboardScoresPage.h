#pragma once
// One page of a leaderboard's entries, best first.
#include <vector>

#include "cloud/LeaderboardEntry.h"

namespace cloud {

struct LeaderboardScoresPage {
  int offset = 0;
  int limit = 0;
  int total = 0;  // entries in the whole list the page was cut from
  std::vector<LeaderboardEntry> results;
};

}  // namespace cloud
