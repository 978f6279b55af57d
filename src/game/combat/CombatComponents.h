#pragma once
// Registers the combat component types (space objects, the ship, guns and projectiles, the shield
// and the hit reactions) that scene and prefab files may name, plus the engine's MaterialHolder the
// hit flash uses. Call once at start-up with the registry the asset loader and Instantiate use.
namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterCombatComponents(engine::ComponentRegistry& registry);

}  // namespace game
