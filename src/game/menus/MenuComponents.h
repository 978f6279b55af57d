#pragma once
// Registration of the menu components that scene files may name.
namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterMenuComponents(engine::ComponentRegistry& registry);

}  // namespace game
