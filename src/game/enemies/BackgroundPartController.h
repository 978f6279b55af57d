#pragma once
// A backdrop layer of scattered graphics (stars, planets) falling down the screen. A graphic that has
// fallen below -maxDistance is re-placed above the screen at a random x within +-maxPosX and a
// random y between maxDistance and maxDistance + maxPosYOffset, so the layer never repeats exactly.
// Moved by the BackgroundController, not by its own frame callbacks.
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/enemies/IBackgroundPartController.h"

namespace game {

class BackgroundPartController : public engine::Component, public IBackgroundPartController {
public:
  std::vector<engine::Ref<engine::Transform>> backgroundGraphics;
  float movingSpeed = 0;    // units/s, downwards
  float maxPosX = 0;        // units either side of the centre
  float maxDistance = 0;    // units: re-placed when below -maxDistance, re-enters at +maxDistance
  float maxPosYOffset = 0;  // units of random extra height on re-entry

  static void Describe(engine::TypeBuilder<BackgroundPartController>& t) {
    t.Field("backgroundGraphics", &BackgroundPartController::backgroundGraphics)
        .Field("movingSpeed", &BackgroundPartController::movingSpeed)
        .Field("maxPosX", &BackgroundPartController::maxPosX)
        .Field("maxDistance", &BackgroundPartController::maxDistance)
        .Field("maxPosYOffset", &BackgroundPartController::maxPosYOffset);
  }

  void Move() override;
};

}  // namespace game
