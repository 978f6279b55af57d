#pragma once
// Registers the component types of the coins and the level's economy for scene and prefab files.
namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterEconomyComponents(engine::ComponentRegistry& r);

}  // namespace game
