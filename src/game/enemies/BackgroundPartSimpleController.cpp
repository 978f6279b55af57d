/*
 * Lowers each tile by one frame's step, wrapping those past the lower limit to the top first.
 */
#include "game/enemies/BackgroundPartSimpleController.h"

#include "engine/core/Runtime.h"

namespace game {

void BackgroundPartSimpleController::Move() {
  engine::Runtime* rt = GetRuntime();
  if (!rt) return;
  const float step = movingSpeed * rt->GetTime().DeltaTime();
  for (const engine::Ref<engine::Transform>& ref : backgroundGraphics) {
    engine::Transform* g = ref.Get();
    if (!g) continue;
    engine::Vec3 p = g->Position();
    if (p.y < -maxDistance) {
      p.y = maxDistance;
      g->SetPosition(p);
    }
    // Also runs after a wrap, so a wrapped tile keeps moving in that frame.
    g->Translate({0, -step, 0});
  }
}

}  // namespace game
