/*
 * Compares height only, and strictly: y = -7 is not lower yet, -7.1 is.
 */
#include "game/combat/GameBounds.h"

#include "engine/core/Transform.h"

namespace game {

bool GameBounds::IsLower(const engine::Transform& transform) { return transform.Position().y < -boundY; }

}  // namespace game
