#pragma once
// The saved state of one achievement: its points and whether it is unlocked, each written to the
// device store the moment it changes. Points keep counting after the unlock.
#include <string>

#include "game/achievements/AchievementModel.h"
#include "game/core/SavedBoolItem.h"
#include "game/core/SavedIntItem.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class Achievement {
public:
  Achievement(const AchievementModel& model, engine::KeyValueStore& store);

  static std::string PointsKey(AchievementType type);
  static std::string IsUnlockedKey(AchievementType type);

  const AchievementModel& GetAchievementModel() const { return *model_; }
  int Points() const { return savedPoints_.Value(); }
  bool IsUnlocked() const { return savedIsUnlocked_.Value(); }

  void Increment();
  // True only on the call that unlocks it.
  bool TryToUnlock();

private:
  const AchievementModel* model_;
  SavedIntItem savedPoints_;
  SavedBoolItem savedIsUnlocked_;
};

}  // namespace game
