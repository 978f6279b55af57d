/*
 * Passes a requested achievement to the single view set in the editor; while no view is set, the
 * request is dropped.
 */
#include "game/achievements/AchievementsView.h"

#include "engine/assets/Reflection.h"
#include "game/achievements/AchievementView.h"

namespace game {

void AchievementsView::Describe(engine::TypeBuilder<AchievementsView>& t) {
  t.Field("achievement", &AchievementsView::achievement);
}

void AchievementsView::ShowAchievement(const AchievementModel& model) {
  if (AchievementView* view = achievement.Get()) view->Show(model);
}

}  // namespace game
