/*
 * Works out a starting scroll position from the player's progress and asks the scroll controller
 * to go there. Start gathers the inputs, and InitialY does the arithmetic from its arguments
 * alone.
 */
#include "game/map/ScrollMapToInitPosition.h"

#include <algorithm>

#include "engine/assets/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/di/Injector.h"
#include "game/core/LevelController.h"
#include "game/core/LevelDataController.h"
#include "game/map/MapScrollController.h"

namespace game {

void ScrollMapToInitPosition::Describe(engine::TypeBuilder<ScrollMapToInitPosition>& t) {
  t.Field("mapScrollController", &ScrollMapToInitPosition::mapScrollController);
}

void ScrollMapToInitPosition::Inject(engine::Injector& in) {
  in.Get(levelController_);
  in.Get(levelDataController_);
}

float ScrollMapToInitPosition::InitialY(float minY, int unlocked, int levels) {
  if (levels <= 0) return 0;
  // With minY -100 and 10 levels, index 4 gives -100 × (0.5 - 0.2) = -30. Index 0 gives +10, which
  // is capped to 0 because the scroll controller refuses positive positions.
  return std::min(minY * ((static_cast<float>(unlocked) + 1) / static_cast<float>(levels) - 0.2f), 0.0f);
}

void ScrollMapToInitPosition::Start() {
  MapScrollController* scroll = mapScrollController.Get();
  if (scroll == nullptr) return;
  engine::Vec3 target = scroll->transform().Position();
  target.y = InitialY(scroll->minY, levelDataController_->GetUnlockedLevelIndex(),
                      levelController_->StandardLevelsCount());
  scroll->MoveMapTo(target);
}

}  // namespace game
