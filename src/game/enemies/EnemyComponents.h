#pragma once
// Registers the scene components of the wave timeline, the regular enemies, their death reactions,
// the indicators, the backdrop, the scenery motions, the decorative animation components and the
// explosions.
namespace engine {
class ComponentRegistry;
}

namespace game {

// The enemy kinds take the fields of EnemySpaceObject (and SpaceObject) first: register the combat
// components before calling this; if that has not happened, EnemySpaceObject is registered here.
void RegisterEnemyComponents(engine::ComponentRegistry& registry);

}  // namespace game
