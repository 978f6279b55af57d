#pragma once
// Turns every transform to one world angle, `targetRotation` degrees.
#include "game/bosses/BossEyesRotator.h"

namespace game {

class BossEyesRotatorToValue : public BossEyesRotator {
public:
  static void Describe(engine::TypeBuilder<BossEyesRotatorToValue>& t);

  float targetRotation = 180;  // degrees, 0 to 360; editor-set

protected:
  void AddRotationsToList() override;
};

}  // namespace game
