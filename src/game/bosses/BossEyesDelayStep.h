#pragma once
// A pause in the eye boss's cycle: finished once `duration` seconds of game time have passed since
// ActivateStep().
#include "game/bosses/BossStep.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class BossEyesDelayStep : public BossStep {
public:
  static void Describe(engine::TypeBuilder<BossEyesDelayStep>& t);

  void ActivateStep() override { currentDuration = 0; }
  void CustomUpdate() override { currentDuration += DeltaTime(); }
  bool IsFinished() override { return currentDuration >= duration; }

  float duration = 1;  // s, 0 to 100; editor-set
  float currentDuration = 0;
};

}  // namespace game
