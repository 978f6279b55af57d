#pragma once
// Base of the components the RenderSystem draws in world space (SpriteRenderer, LineRenderer).
// While active and enabled a renderer is in its runtime's RenderSystem list (joined in OnEnable,
// left in OnDisable), so drawing never walks the scenes. Renderers are drawn back to front by
// sorting layer, then sortingOrder, then world z (larger z is farther, drawn first), then the order
// they were enabled in.
#include <cstdint>
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialRef.h"

namespace engine {

class RenderBackend;
class RenderSystem;
class SpriteCache;

struct RenderContext {
  RenderBackend& backend;
  SpriteCache& sprites;
  const Camera::View& view;
};

class Renderer : public Component {
public:
  std::string sortingLayerName = "Default";  // a name of assets/settings/SortingLayers.json
  int sortingOrder = 0;                      // within the layer; larger draws later (in front)
  MaterialRef material;

  // The fields every renderer shares; each concrete renderer's Describe starts with this.
  template <class R>
  static void DescribeRenderer(TypeBuilder<R>& t) {
    t.Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("material", &Renderer::material);
  }

  ~Renderer() override;
  void OnEnable() override;
  void OnDisable() override;

  // Draws through the context's camera view; false when nothing was drawn (culled, no sprite).
  // Called by the RenderSystem only.
  virtual bool Draw(RenderContext& ctx) = 0;

  // The layer index the system resolved (drawing order of the layer), -1 before the first frame.
  int SortingLayerIndex() const { return layerIndex_; }

private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;
  int slot_ = -1;             // index in the system's list
  uint64_t sequence_ = 0;     // enable order, the last tie-break
  int layerIndex_ = -1;
  uint32_t layersVersion_ = 0;  // of the system's layer table when layerIndex_ was resolved
  std::string resolvedLayerName_;
};

}  // namespace engine
