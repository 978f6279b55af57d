/*
 * Ties the leaderboard component types to the strings they are registered under. The string is
 * separate from the C++ name, so renaming a class does not change the name it is registered by.
 */
#include "game/online/LeaderboardComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/online/LeaderboardItemView.h"
#include "game/online/LeaderboardScrollView.h"
#include "game/online/LeaderboardsView.h"
#include "game/online/TierIconsView.h"

namespace game {

void RegisterLeaderboardComponents(engine::ComponentRegistry& registry) {
  registry.Register<LeaderboardItemView>("LeaderboardItemView");
  registry.Register<LeaderboardScrollView>("LeaderboardScrollView");
  registry.Register<LeaderboardsView>("LeaderboardsView");
  registry.Register<TierIconsView>("TierIconsView");
}

}  // namespace game
