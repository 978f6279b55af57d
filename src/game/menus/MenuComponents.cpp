#include "game/menus/MenuComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/menus/LevelStartButton.h"
#include "game/menus/MenuSceneButton.h"
#include "game/menus/UIButton.h"

namespace game {

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
  registry.Register<LevelStartButton>("LevelStartButton");
  registry.Register<MenuSceneButton>("MenuSceneButton");
  registry.Register<UIButton>("UIButton");
}

}  // namespace game
