#pragma once
// Moves its object at a constant velocity in world space (scenery drifting past).
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"

namespace game {

class MoveY : public engine::Component {
public:
  float speedX = 1;  // units/s, -10..10
  float speedY = 1;  // units/s, -10..10

  static void Describe(engine::TypeBuilder<MoveY>& t) {
    t.Field("speedX", &MoveY::speedX, -10.0f, 10.0f).Field("speedY", &MoveY::speedY, -10.0f, 10.0f);
  }

  void Update() override;
};

}  // namespace game
