/*
 * At 60 frames per second, a rotateSpeed of 1 turns 60 degrees per second.
 */
#include "game/enemies/RotateZ.h"

#include "engine/core/Transform.h"

namespace game {

void RotateZ::Update() {
  if (isActive) transform().Rotate(rotateSpeed);
}

}  // namespace game
