#include "app/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "game/core/GameBoot.h"

namespace app {

void RegisterAllComponents(engine::ComponentRegistry& registry) {
  static bool done = false;  // the default registry is process-wide; fill it once
  if (done) return;
  done = true;
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterRenderComponents(registry);
  game::GameBoot::RegisterComponents(registry);
}

}  // namespace app
