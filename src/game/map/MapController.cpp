/*
 * Fills the map in one pass during Awake: the level controller gives the number of points, the
 * injected factory makes them, the path places them, and each is then initialised with its index.
 * Injection has to come before Awake, which logs an error and builds nothing without it.
 */
#include "game/map/MapController.h"

#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/core/LevelController.h"
#include "game/map/PathController.h"

namespace game {

void MapController::Describe(engine::TypeBuilder<MapController>& t) {
  t.Field("pathController", &MapController::pathController);
}

void MapController::Inject(engine::Injector& in) {
  in.Get(levelController_);
  in.Get(factory_);
}

void MapController::Awake() {
  if (factory_ == nullptr || levelController_ == nullptr) {
    engine::Log::Error("MapController on {} was not injected; the map scene needs its MapInstaller",
                       GetGameObject()->Path());
    return;
  }
  const int count = levelController_->StandardLevelsCount();
  levelPoints_.clear();
  for (int i = 0; i < count; ++i) {
    LevelPointView* point = factory_->Create();
    // One failed creation ends the build; the points made so far stay in the list, neither placed
    // nor initialised.
    if (point == nullptr) {
      engine::Log::Error("MapController on {}: the level point factory made nothing",
                         GetGameObject()->Path());
      return;
    }
    point->GetGameObject()->SetName("Level-" + std::to_string(i));
    point->GetGameObject()->SetParent(GetGameObject(), false);
    levelPoints_.push_back(point);
  }
  // Placing waits for the complete list because the spacing depends on its size.
  if (PathController* path = pathController.Get()) path->DistributeObjectsOnPath(levelPoints_);
  for (int i = 0; i < count; ++i) levelPoints_[static_cast<size_t>(i)]->Init(i);
}

}  // namespace game
