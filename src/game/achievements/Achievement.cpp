/*
 * Keeps an achievement's points and unlock flag under two store keys derived from its type, such
 * as "achievement-points-UnlockRainbow".
 */
#include "game/achievements/Achievement.h"

#include <fmt/format.h>

namespace game {

// Only the model's address is kept, so the model must outlive this object.
Achievement::Achievement(const AchievementModel& model, engine::KeyValueStore& store)
    : model_(&model),
      savedPoints_(PointsKey(model.GetAchievementType()), store),
      savedIsUnlocked_(IsUnlockedKey(model.GetAchievementType()), store) {}

std::string Achievement::PointsKey(AchievementType type) {
  return fmt::format("achievement-points-{0}", engine::EnumToString(type));
}

std::string Achievement::IsUnlockedKey(AchievementType type) {
  return fmt::format("achievement-isunlocked-{0}", engine::EnumToString(type));
}

void Achievement::Increment() { savedPoints_.SetValue(savedPoints_.Value() + 1); }

bool Achievement::TryToUnlock() {
  // With three points required, the third Increment lets this pass; later calls stop at the saved
  // flag.
  if (IsUnlocked() || Points() < model_->PointsRequired()) return false;
  savedIsUnlocked_.SetValue(true);
  return true;
}

}  // namespace game
