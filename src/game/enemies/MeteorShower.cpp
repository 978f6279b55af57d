/*
 * Writes one debug line each time the component is enabled.
 */
#include "game/enemies/MeteorShower.h"

#include "engine/core/Log.h"

namespace game {

void MeteorShower::OnEnable() { engine::Log::Debug("METEOR SHOWER"); }

}  // namespace game
