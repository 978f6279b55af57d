#pragma once
// Registration of the leaderboard screen's components that scene files may name.
namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterLeaderboardComponents(engine::ComponentRegistry& registry);

}  // namespace game
