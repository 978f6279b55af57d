#pragma once
// The achievement models (AchievementsController's Settings), read from
// assets/settings/Achievements.json; each type occurs at most once.
#include <vector>

#include "game/achievements/AchievementModel.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct AchievementsControllerSettings {
  static void Describe(engine::TypeBuilder<AchievementsControllerSettings>& t);

  std::vector<AchievementModel> achievementModels;

  const std::vector<AchievementModel>& AchievementModels() const { return achievementModels; }
};

}  // namespace game
