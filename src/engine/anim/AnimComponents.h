#pragma once
// Registers the animation component types ("Animator") for scene and prefab files.
namespace engine {

class ComponentRegistry;

void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
