/*
 * The minus sign makes a positive flightSpeed lower y; a negative one would climb.
 */
#include "game/enemies/PathFollowingEnemyGroup.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace game {

void PathFollowingEnemyGroup::Update() {
  transform().Translate({0, -flightSpeed * GetRuntime()->GetTime().DeltaTime(), 0});
}

}  // namespace game
