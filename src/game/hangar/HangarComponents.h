#pragma once
// Registration of the hangar components that scene files may name.
namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterHangarComponents(engine::ComponentRegistry& registry);

}  // namespace game
