/*
 * Pairs the model's members with the field names used in the settings data; changing a name here
 * means changing the data too.
 */
#include "game/achievements/AchievementModel.h"

#include "engine/assets/Reflection.h"

namespace game {

void AchievementModel::Describe(engine::TypeBuilder<AchievementModel>& t) {
  t.Field("achievementType", &AchievementModel::achievementType)
      .Field("pointsRequired", &AchievementModel::pointsRequired)
      .Field("achievementName", &AchievementModel::achievementName)
      .Field("icon", &AchievementModel::icon);
}

}  // namespace game
