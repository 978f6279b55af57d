#pragma once
// The three score bands of the star leaderboard. The service puts each player into one and returns
// its id ("Tier1", "Tier2", "Tier3") with the player's entry; the game never works a tier out of a
// score.
#include <cstdint>

namespace game {

enum class LeaderboardTier : std::int32_t { Tier1 = 0, Tier2 = 1, Tier3 = 2 };

}  // namespace game
