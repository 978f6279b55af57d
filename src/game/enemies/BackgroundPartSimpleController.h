#pragma once
// A backdrop layer of tiles scrolling down in a seamless loop: a graphic that has fallen below
// -maxDistance jumps to y = +maxDistance, keeping its x and z. Moved by the BackgroundController.
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/enemies/IBackgroundPartController.h"

namespace game {

class BackgroundPartSimpleController : public engine::Component, public IBackgroundPartController {
public:
  std::vector<engine::Ref<engine::Transform>> backgroundGraphics;
  float maxDistance = 0;  // units
  float movingSpeed = 0;  // units/s, downwards

  static void Describe(engine::TypeBuilder<BackgroundPartSimpleController>& t) {
    t.Field("backgroundGraphics", &BackgroundPartSimpleController::backgroundGraphics)
        .Field("maxDistance", &BackgroundPartSimpleController::maxDistance)
        .Field("movingSpeed", &BackgroundPartSimpleController::movingSpeed);
  }

  void Move() override;
};

}  // namespace game
