#pragma once
// Fires the eyes: ActivateStep() starts every eye's firing routine and a routine on this step that,
// `duration` seconds after the step began, switches the beams off eye by eye in array order,
// stopping at the first eye that no longer exists. The step itself is finished after
// `releaseDuration`, so the following steps (moves, turns) sweep the live beams.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/bosses/BossStep.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class BossEye;

class BossEyesLaserActivationStep : public BossStep {
public:
  static void Describe(engine::TypeBuilder<BossEyesLaserActivationStep>& t);

  void ActivateStep() override;
  void CustomUpdate() override { currentDuration += DeltaTime(); }
  bool IsFinished() override { return currentDuration >= releaseDuration; }

  // Editor-set.
  std::vector<engine::Ref<BossEye>> bossEyes;
  float duration = 2;         // s from the step's start to the switch-off, 0 to 10
  float releaseDuration = 1;  // s until the step reports finished, 0 to 5

  float currentDuration = 0;

private:
  engine::Task SwitchOffAsync();
};

}  // namespace game
