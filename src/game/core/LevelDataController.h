#pragma once
// Per-level progress in the device store: best stars, the unlocked level index, the best payout
// already credited and the number of losses. It keeps no values of its own: every operation makes a
// fresh saved integer for its key, so it always sees the store's latest value (and, like every
// saved integer, creates the key with 0 when it reads an absent one).
//
// Keys for level index i (standard 0..N-1, candy 1000, intro 1001): "level-stars-i",
// "highest-level", "coins-per-leveli" (no hyphen before the index) and "deaths-per-level-i".
#include <string>

#include "engine/di/TypeList.h"

namespace engine {
class Injector;
class KeyValueStore;
}  // namespace engine

namespace game {

class LevelDataController {
public:
  using Interfaces = engine::TypeList<>;

  static constexpr const char* kStarsPrefix = "level-stars-";
  static constexpr const char* kUnlockedLevelKey = "highest-level";
  static constexpr const char* kCoinsPrefix = "coins-per-level";
  static constexpr const char* kDeathsPrefix = "deaths-per-level-";

  static std::string StarsKey(int levelIndex);
  static std::string CoinsKey(int levelIndex);
  static std::string DeathsKey(int levelIndex);

  LevelDataController() = default;
  explicit LevelDataController(engine::KeyValueStore& store) : store_(&store) {}
  void Inject(engine::Injector& in);

  int GetStarsEarned(int levelIndex) const;
  // Writes only when `stars` beats the stored count.
  void SaveStars(int levelIndex, int stars);

  int GetUnlockedLevelIndex() const;
  // Raises the unlocked index to levelIndex + 1 when that is higher than the stored one.
  void TrySaveUnlockedLevelIndex(int levelIndex);

  // SaveStars, then TrySaveUnlockedLevelIndex.
  void SaveLevel(int levelIndex, int stars);

  int GetCoinsEarned(int levelIndex) const;
  // Unconditional: the caller only ever raises it.
  void SaveCoinsEarned(int levelIndex, int coins);

  int GetDeaths(int levelIndex) const;
  void IncreaseDeaths(int levelIndex);

private:
  engine::KeyValueStore* store_ = nullptr;
};

}  // namespace game
