/*
 * Makes power a described field, so stored data can set it.
 */
#include "game/combat/Engine.h"

#include "engine/assets/Reflection.h"

namespace game {

void Engine::Describe(engine::TypeBuilder<Engine>& t) { t.Field("power", &Engine::power); }

}  // namespace game
