/*
 * Ties the name "LinkOpener" in scene and prefab files to its component type.
 */
#include "game/utils/UtilsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/utils/LinkOpener.h"

namespace game {

void RegisterUtilsComponents(engine::ComponentRegistry& registry) { registry.Register<LinkOpener>("LinkOpener"); }

}  // namespace game
