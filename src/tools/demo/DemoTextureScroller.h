#pragma once
// A demo part: moves an AnimateTexture's offset by `speed` texture repeats per second of game
// time (each axis kept within [0, 1), so precision never drifts), the job an animation clip does
// for it in the game. The AnimateTexture then hands the offset to its renderer in LateUpdate.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimateTexture.h"

namespace tools {

class DemoTextureScroller : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<DemoTextureScroller>& t) {
    t.Field("target", &DemoTextureScroller::target).Field("speed", &DemoTextureScroller::speed);
  }

  engine::Ref<engine::AnimateTexture> target;  // empty: the one on this object
  engine::Vec2 speed{0, 0.1f};                 // texture repeats per second

  void Update() override;
};

}  // namespace tools
