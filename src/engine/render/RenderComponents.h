#pragma once
// Registers the render module's component types with a component registry, so scenes and prefabs
// can name them: "Camera", "SpriteRenderer", "LineRenderer", "MaterialHolder",
// "ShadowCasterController", "DropShadow", "AnimateTexture", "AnimateLineRendererTexture".
namespace engine {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
