/*
 * Sums the frame time and destroys the owning object in the first frame the sum reaches the delay.
 */
#include "game/enemies/DestroyObjectAfterDelay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void DestroyObjectAfterDelay::Update() {
  if (destroying_) return;
  currentDelay += GetRuntime()->GetTime().DeltaTime();
  if (currentDelay < delay) return;
  // Set before the request, so a further Update returns early and destruction is asked for once.
  destroying_ = true;
  engine::Destroy(GetGameObject());
}

}  // namespace game
