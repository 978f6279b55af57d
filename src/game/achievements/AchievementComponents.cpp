/*
 * Makes the achievement components available by name, then registers the animation events of the
 * pop-up.
 */
#include "game/achievements/AchievementComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/achievements/AchievementView.h"
#include "game/achievements/AchievementsView.h"
#include "game/achievements/GameAchievementUnlocker.h"
#include "game/achievements/MapAchievementsUnlocker.h"

namespace game {

void RegisterAchievementComponents(engine::ComponentRegistry& registry) {
  registry.Register<AchievementView>("AchievementView");
  registry.Register<AchievementsView>("AchievementsView");
  registry.Register<GameAchievementUnlocker>("GameAchievementUnlocker");
  registry.Register<MapAchievementsUnlocker>("MapAchievementsUnlocker");
  // Animation clips reach PopUpAnimationEnded and HideAnimationEnded through this registration,
  // which the pop-up's timed hiding relies on.
  AchievementView::RegisterAnimationEvents();
}

}  // namespace game
