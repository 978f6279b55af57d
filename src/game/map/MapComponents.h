#pragma once
// Registration of the level map's components that scene and prefab files may name.
namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterMapComponents(engine::ComponentRegistry& registry);

}  // namespace game
