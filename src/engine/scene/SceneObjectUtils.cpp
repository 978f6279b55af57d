/*
 * Looks a layer name up once, then applies the resulting number to an object and its whole
 * subtree, parent before children.
 */
#include "engine/scene/SceneObjectUtils.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The recursion goes as deep as the hierarchy and ends at objects without children.
void SetLayerRecursive(GameObject& o, int layer) {
  o.SetLayer(layer);
  for (const auto& c : o.Children()) SetLayerRecursive(*c, layer);
}
}  // namespace

void SceneObjectUtils::ChangeObjectChildsToLayer(GameObject& object, std::string_view layerName) {
  const int layer = Layers::NameToLayer(layerName);
  if (layer < 0) {
    Log::Warning("There is no layer named \"{}\"; {} keeps its layer", EscapeForLog(layerName), object.Path());
    return;
  }
  SetLayerRecursive(object, layer);
}

}  // namespace engine
