#pragma once
// The drill's charge, 3 s in all: both arms play "Compress" (right, then left) and the charger
// "Charge"; 2 s later both arms play "Decompress" (right, then left); 1 s after that the step is
// finished.
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/bosses/BossStep.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class DrillCharger;
class DrillLeftArmController;
class DrillRightArmController;

class ChargeStep : public BossStep {
public:
  static constexpr float kCompressTime = 2;  // s
  static constexpr float kReleaseTime = 1;   // s after the arms open again

  static void Describe(engine::TypeBuilder<ChargeStep>& t);

  void ActivateStep() override;
  void CustomUpdate() override {}
  bool IsFinished() override { return isFinished; }

  // Editor-set.
  engine::Ref<DrillRightArmController> rightArm;
  engine::Ref<DrillLeftArmController> leftArm;
  engine::Ref<DrillCharger> charger;

  bool isFinished = false;

private:
  engine::Task ChargeAsync();
};

}  // namespace game
