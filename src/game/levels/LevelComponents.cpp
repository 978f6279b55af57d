/*
 * Registers LevelTimeline under the type name that LevelExpander writes on the scene's "Waves"
 * object; the two strings must match.
 */
#include "game/levels/LevelComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Reflection.h"
#include "game/levels/LevelTimeline.h"

namespace game {

void RegisterLevelComponents(engine::ComponentRegistry& r) { r.Register<LevelTimeline>("LevelTimeline"); }

}  // namespace game
