/*
 * Scales both speeds by the frame time: 2 units/s over a 0.5 s frame moves 1 unit.
 */
#include "game/enemies/MoveY.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace game {

void MoveY::Update() {
  const float dt = GetRuntime()->GetTime().DeltaTime();
  transform().Translate({speedX * dt, speedY * dt, 0});
}

}  // namespace game
