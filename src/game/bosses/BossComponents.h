#pragma once
// Registers the scene components of the boss framework and the three bosses (satellite, eye,
// drill), and the drill's animation event.
namespace engine {
class ComponentRegistry;
}

namespace game {

// The body, parts and debris take the fields of EnemySpaceObject first: register the combat
// components before calling this; if that has not happened, EnemySpaceObject is registered here.
void RegisterBossComponents(engine::ComponentRegistry& registry);

}  // namespace game
