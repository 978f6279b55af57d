/*
 * Names the list field under which the achievement models are loaded; each element uses
 * AchievementModel's own description.
 */
#include "game/achievements/AchievementsControllerSettings.h"

#include "engine/assets/Reflection.h"

namespace game {

void AchievementsControllerSettings::Describe(engine::TypeBuilder<AchievementsControllerSettings>& t) {
  t.Field("achievementModels", &AchievementsControllerSettings::achievementModels);
}

}  // namespace game
