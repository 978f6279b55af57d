#pragma once
// Level indices shared by every subsystem. Standard levels are 0 to N-1 in campaign order; the two
// special levels sit far above any campaign length so they never collide with a standard index, and
// they use the same per-level store keys as the standard ones.

namespace game {

struct GameConst {
  static constexpr int CandyLevelIndex = 1000;
  static constexpr int IntroLevelIndex = 1001;
};

}  // namespace game
