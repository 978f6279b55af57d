#pragma once
// Registers the demo and bench parts ("DemoBootstrapper", "DemoGravity", "DemoTriggerReaction",
// "DemoButtonFeedback", "DemoSliderReadout", "DemoTextureScroller", "BenchSpriteField") that the
// engine demo scene and the bench scene use. They show or load the engine and know nothing of the
// game; they live beside the program's tools because they use every engine module at once.
namespace engine {
class ComponentRegistry;
}

namespace tools {

void RegisterDemoComponents(engine::ComponentRegistry& registry);

}  // namespace tools
