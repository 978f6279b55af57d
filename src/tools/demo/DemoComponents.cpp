/*
 * Binds each part's class to a string name in the registry the caller passes in; nothing is kept
 * here.
 */
#include "tools/demo/DemoComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "tools/demo/BenchSpriteField.h"
#include "tools/demo/DemoButtonFeedback.h"
#include "tools/demo/DemoBootstrapper.h"
#include "tools/demo/DemoGravity.h"
#include "tools/demo/DemoSliderReadout.h"
#include "tools/demo/DemoTextureScroller.h"
#include "tools/demo/DemoTriggerReaction.h"

namespace tools {

// A new part needs its include above and a line here, since nothing in this function finds parts
// by itself.
void RegisterDemoComponents(engine::ComponentRegistry& registry) {
  registry.Register<DemoBootstrapper>("DemoBootstrapper");
  registry.Register<DemoGravity>("DemoGravity");
  registry.Register<DemoTriggerReaction>("DemoTriggerReaction");
  registry.Register<DemoButtonFeedback>("DemoButtonFeedback");
  registry.Register<DemoSliderReadout>("DemoSliderReadout");
  registry.Register<DemoTextureScroller>("DemoTextureScroller");
  registry.Register<BenchSpriteField>("BenchSpriteField");
}

}  // namespace tools
