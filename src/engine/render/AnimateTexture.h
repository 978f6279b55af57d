#pragma once
// Holds a renderer's texture offset at (offsetX, offsetY), written every LateUpdate (after every
// Update and the animators), so whatever moves the two numbers (an animation, a script) scrolls
// the picture on the next drawn frame.
//
// The "material's main texture offset" of this effect is the renderer's own textureOffset
// (SpriteRenderer::textureOffset or LineRenderer::textureOffset, in texture repeats): materials
// here are shared named records without per-object state. `renderer` picks which renderer; left
// empty it is the first SpriteRenderer or LineRenderer on this object. Without one nothing
// happens (reported once as a warning).
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class AnimateTexture : public Component {
public:
  static void Describe(TypeBuilder<AnimateTexture>& t) {
    t.Field("renderer", &AnimateTexture::renderer)
        .Field("offsetX", &AnimateTexture::offsetX)
        .Field("offsetY", &AnimateTexture::offsetY);
  }

  Ref<Renderer> renderer;
  float offsetX = 0;  // texture repeats
  float offsetY = 0;

  // Writes the offset to `r` when it is a sprite or line renderer; false for any other renderer.
  static bool SetTextureOffset(Renderer& r, Vec2 offset);

  void LateUpdate() override;

private:
  bool warned_ = false;
};

}  // namespace engine
