/*
 * Advances a texture offset every frame by speed times the frame's time.
 */
#include "tools/demo/DemoTextureScroller.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace tools {

void DemoTextureScroller::Update() {
  if (!target) target = gameObject().GetComponent<engine::AnimateTexture>();
  engine::AnimateTexture* t = target.Get();
  engine::Runtime* runtime = GetRuntime();
  if (!t || !runtime) return;
  const float dt = runtime->GetTime().DeltaTime();
  // Subtracting the floor wraps both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75.
  auto wrap = [](float v) { return v - std::floor(v); };
  t->offsetX = wrap(t->offsetX + speed.x * dt);
  t->offsetY = wrap(t->offsetY + speed.y * dt);
}

}  // namespace tools
