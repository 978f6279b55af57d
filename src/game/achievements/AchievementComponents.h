#pragma once
// Registers the achievement components for scene files and their animation events.
namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterAchievementComponents(engine::ComponentRegistry& registry);

}  // namespace game
