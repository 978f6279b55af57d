/*
 * Lowers each graphic by one frame's step, first re-placing those that fell too far.
 */
#include "game/enemies/BackgroundPartController.h"

#include "engine/core/Runtime.h"

namespace game {

void BackgroundPartController::Move() {
  engine::Runtime* rt = GetRuntime();
  if (!rt) return;
  const float step = movingSpeed * rt->GetTime().DeltaTime();
  engine::Random& random = rt->GetRandom();
  for (const engine::Ref<engine::Transform>& ref : backgroundGraphics) {
    engine::Transform* g = ref.Get();
    if (!g) continue;
    if (g->Position().y < -maxDistance) {
      const float r1 = random.Value();
      const float r2 = random.Value();
      const float r3 = random.Value();
      // One draw sets the distance and another the side: with maxPosX 4, draws of 0.5 and 0.3 give
      // x = -2.
      float x = maxPosX * r1;
      if (r2 < 0.5f) x = -x;
      g->SetPosition({x, maxDistance + maxPosYOffset * r3, 0});
    }
    g->Translate({0, -step, 0});
  }
}

}  // namespace game
