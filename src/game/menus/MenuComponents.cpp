#include "game/menus/MenuComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/menus/LevelStartButton.h"
#include "game/menus/MenuSceneButton.h"

namespace game {

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
  registry.Register<LevelStartButton>("LevelStartButton");
  registry.Register<MenuSceneButton>("MenuSceneButton");
}

}  // namespace game
