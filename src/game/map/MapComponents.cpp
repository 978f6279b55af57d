/*
 * Ties each map component class to the string by which scene and prefab files name it. The
 * function works only on the registry it is handed and keeps no state of its own. The strings act
 * as a file format: a class can be renamed freely while its string stays, but a changed string no
 * longer matches files that use the old one.
 */
#include "game/map/MapComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/map/LevelPointContractView.h"
#include "game/map/LevelPointPartView.h"
#include "game/map/LevelPointRainbowView.h"
#include "game/map/LevelPointStarView.h"
#include "game/map/LevelPointView.h"
#include "game/map/MapController.h"
#include "game/map/MapInstaller.h"
#include "game/map/MapScrollController.h"
#include "game/map/MapTopBarView.h"
#include "game/map/PathController.h"
#include "game/map/ScrollMapToInitPosition.h"
#include "game/map/ShipPathController.h"
#include "game/map/UnicornLevelButton.h"
#include "game/map/UnicornLevelLockGraphics.h"

namespace game {

// The compiler cannot check a string against its template argument, so a mismatched pair builds
// without complaint and ties the name to the wrong class.
void RegisterMapComponents(engine::ComponentRegistry& registry) {
  registry.Register<MapInstaller>("MapInstaller");
  registry.Register<MapController>("MapController");
  registry.Register<PathController>("PathController");
  registry.Register<LevelPointView>("LevelPointView");
  registry.Register<LevelPointPartView>("LevelPointPartView");
  registry.Register<LevelPointStarView>("LevelPointStarView");
  registry.Register<LevelPointRainbowView>("LevelPointRainbowView");
  registry.Register<LevelPointContractView>("LevelPointContractView");
  registry.Register<ShipPathController>("ShipPathController");
  registry.Register<MapScrollController>("MapScrollController");
  registry.Register<ScrollMapToInitPosition>("ScrollMapToInitPosition");
  registry.Register<MapTopBarView>("MapTopBarView");
  registry.Register<UnicornLevelButton>("UnicornLevelButton");
  registry.Register<UnicornLevelLockGraphics>("UnicornLevelLockGraphics");
}

}  // namespace game
