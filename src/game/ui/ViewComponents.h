#pragma once
// Registers the in-level views (level-end screens, their value labels, the pause menu) with the
// component registry, and their animation events.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterViewComponents(engine::ComponentRegistry& registry);

}  // namespace game
