#pragma once
// Registers the sound component types for scene and prefab files.
namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

void RegisterSoundComponents(engine::ComponentRegistry& registry);

}  // namespace game
