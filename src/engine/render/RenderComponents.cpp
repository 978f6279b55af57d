/*
 * Ties each render component type to the string that data files use for it. It has to run on a
 * registry before scenes or prefabs naming these components are loaded from it.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/AnimateLineRendererTexture.h"
#include "engine/render/AnimateTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/DropShadow.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialHolder.h"
#include "engine/render/ShadowCasterController.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// A new render component needs a line here. The strings are part of the file format: changing one
// breaks the scenes and prefabs that use it.
void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera");
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<LineRenderer>("LineRenderer");
  registry.Register<MaterialHolder>("MaterialHolder");
  registry.Register<ShadowCasterController>("ShadowCasterController");
  registry.Register<DropShadow>("DropShadow");
  registry.Register<AnimateTexture>("AnimateTexture");
  registry.Register<AnimateLineRendererTexture>("AnimateLineRendererTexture");
}

}  // namespace engine
