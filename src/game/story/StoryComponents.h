#pragma once
// Registers the in-level interface components (the player HUD and its bar
// widgets) that scene and prefab files may name.
namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterStoryComponents(engine::ComponentRegistry &r);

}  // namespace game
