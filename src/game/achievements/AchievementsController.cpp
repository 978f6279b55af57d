/*
 * Holds the achievements in a map by type and carries each point from the saved count to the
 * unlock event and the pop-up. Inject must run before Initialize, which reads the settings and the
 * store; until Initialize has filled the map, each increment ends in the error branch.
 */
#include "game/achievements/AchievementsController.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/storage/KeyValueStore.h"
#include "game/achievements/AchievementsView.h"

namespace game {

void AchievementsController::Inject(engine::Injector& in) {
  // The view is optional: without one, achievements still count and unlock, but no pop-up is
  // shown.
  in.TryGet(achievementsView_);
  in.Get(settings_);
  in.Get(store_);
}

void AchievementsController::Initialize() {
  for (const AchievementModel& model : settings_->AchievementModels()) {
    const AchievementType type = model.GetAchievementType();
    if (typeToAchievement_.count(type) != 0) {
      engine::Log::Error("Achievement type {0} has a second model (\"{1}\"); the first one is kept",
                         engine::EnumToString(type), engine::EscapeForLog(model.AchievementName()));
      continue;
    }
    // The Achievement points at the model inside settings_, so that vector must not be changed or
    // freed while the map is in use.
    typeToAchievement_.emplace(type, Achievement(model, *store_));
  }
  engine::Log::Info("Keys in init: {0}", typeToAchievement_.size());
}

void AchievementsController::IncrementAchievement(AchievementType achievementType) {
  auto it = typeToAchievement_.find(achievementType);
  if (it == typeToAchievement_.end()) {
    const std::string_view name = engine::EnumToString(achievementType);
    // A value outside the enum has no name, so its number is logged instead.
    engine::Log::Error("Achievement type {0} is not in dictionary",
                       name.empty() ? std::to_string(static_cast<int>(achievementType)) : std::string(name));
    return;
  }
  Achievement& achievement = it->second;
  achievement.Increment();
  // The point is already saved here; returning early only skips the announcement, which thus
  // happens once per achievement.
  if (!achievement.TryToUnlock()) return;
  OnAchievementUnlocked.Raise(achievementType);
  if (achievementsView_ != nullptr) achievementsView_->ShowAchievement(achievement.GetAchievementModel());
}

int AchievementsController::CollectedAchievementsCount() const {
  int count = 0;
  for (const auto& [type, achievement] : typeToAchievement_)
    if (achievement.IsUnlocked()) ++count;
  return count;
}

const Achievement* AchievementsController::Find(AchievementType type) const {
  auto it = typeToAchievement_.find(type);
  return it == typeToAchievement_.end() ? nullptr : &it->second;
}

}  // namespace game
