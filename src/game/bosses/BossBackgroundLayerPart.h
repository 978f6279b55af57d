#pragma once
// One tiled sprite of a boss backdrop layer. At Start it keeps its own sprite renderer and the
// sprite's width (`defaultSizeX`), the width the layer's pulse swings about.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class BossBackgroundLayerPart : public engine::Component {
public:
  void Start() override;

  engine::SpriteRenderer* Renderer() const { return spriteRenderer.Get(); }

  // Run-time.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  float defaultSizeX = 0;  // world units
};

}  // namespace game
