#pragma once
// Registers every component type the scene files may name: the engine's modules and the game's.
namespace engine {
class ComponentRegistry;
}

namespace tools {
void RegisterAllComponents(engine::ComponentRegistry& registry);
}  // namespace tools
