/*
 * Runs the referenced shadow caster's setup once at start and turns an exception from it into a
 * log line.
 */
#include "tools/demo/DemoBootstrapper.h"

#include <exception>

#include "engine/core/Log.h"

namespace tools {

void DemoBootstrapper::Start() {
  engine::ShadowCasterController* shadows = shadowCaster.Get();
  if (!shadows) return;
  try {
    shadows->Init();
  } catch (const std::exception& e) {
    engine::Log::Error("{}", e.what());
  }
}

}  // namespace tools
