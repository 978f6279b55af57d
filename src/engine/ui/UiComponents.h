#pragma once
// Registers the interface component types under their class names ("RectTransform", "Canvas",
// "Image", "Text", "Button", …) for scene and prefab files.
namespace engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
