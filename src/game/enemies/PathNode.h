#pragma once
// Marks its object's transform as a waypoint of the Path above it. It carries no data.
#include "engine/core/Component.h"

namespace game {

class PathNode : public engine::Component {};

}  // namespace game
