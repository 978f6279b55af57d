#pragma once
// Drifts its object straight down the screen at `flightSpeed`; everything placed under it (enemies,
// path controllers) drifts with it.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"

namespace game {

class PathFollowingEnemyGroup : public engine::Component {
public:
  float flightSpeed = 1;  // units/s

  static void Describe(engine::TypeBuilder<PathFollowingEnemyGroup>& t) {
    t.Field("flightSpeed", &PathFollowingEnemyGroup::flightSpeed);
  }

  void Update() override;
};

}  // namespace game
