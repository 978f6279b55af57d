#pragma once
// Registers the small utility components of the game ("LinkOpener") for scene and prefab files.
namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterUtilsComponents(engine::ComponentRegistry& registry);

}  // namespace game
