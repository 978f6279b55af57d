/*
 * Fills a component registry from the engine's modules, the game and the demo, at most once per
 * process.
 */
#include "tools/AllComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/core/GameBoot.h"
#include "tools/demo/DemoComponents.h"

namespace tools {

void RegisterAllComponents(engine::ComponentRegistry& registry) {
  static bool done = false;  // the default registry is process-wide; fill it once
  // The flag belongs to the function, not to `registry`: the first registry passed is filled, and
  // a later call adds nothing, even for a different one.
  if (done) return;
  done = true;
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterRenderComponents(registry);
  engine::RegisterUiComponents(registry);
  engine::RegisterAnimComponents(registry);
  engine::RegisterAudioComponents(registry);
  game::GameBoot::RegisterComponents(registry);
  RegisterDemoComponents(registry);
}

}  // namespace tools
