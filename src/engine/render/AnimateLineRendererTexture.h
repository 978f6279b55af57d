#pragma once
// Scrolls the texture of the LineRenderer on its own object along the line: every LateUpdate its
// textureOffset becomes (game time × scrollSpeed, 0), in texture repeats. Scaled game time, so the
// scroll stops while the game is paused. The line renderer is looked up when the object wakes;
// without one the component does nothing (reported once as a warning).
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

namespace engine {

class AnimateLineRendererTexture : public Component {
public:
  static void Describe(TypeBuilder<AnimateLineRendererTexture>& t) {
    t.Field("scrollSpeed", &AnimateLineRendererTexture::scrollSpeed);
  }

  float scrollSpeed = 1;  // texture repeats per second

  void Awake() override;
  void LateUpdate() override;

private:
  Ref<LineRenderer> line_;
};

}  // namespace engine
