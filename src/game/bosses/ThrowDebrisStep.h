#pragma once
// The drill's debris throw, 5 s: the debris controller brings every piece back, the left arm plays
// "ThrowDebris", and 5 s later the step is finished.
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/bosses/BossStep.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class DebrisController;
class DrillLeftArmController;

class ThrowDebrisStep : public BossStep {
public:
  static constexpr float kThrowTime = 5;  // s

  static void Describe(engine::TypeBuilder<ThrowDebrisStep>& t);

  void ActivateStep() override;
  void CustomUpdate() override {}
  bool IsFinished() override { return isFinished; }

  // Editor-set.
  engine::Ref<DebrisController> debrisController;
  engine::Ref<DrillLeftArmController> leftArm;

  bool isFinished = false;

private:
  engine::Task ThrowAsync();
};

}  // namespace game
