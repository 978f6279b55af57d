#pragma once
// The drill's saw attack. ActivateStep() starts two arm routines side by side and reports finished
// `timeToFinish` seconds later, without waiting for them:
//   right arm: after rightArmDelay s it plays "LaunchSaw" (whose animation event throws the saw);
//   left arm:  after leftArmDelay s it plays "InMagnetAttracting", attractingDuration s later
//              "OutMagnetAttracting".
// An arm whose delays reach past timeToFinish acts during the following steps (the routines belong
// to this step and run on while its object is active).
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/bosses/BossStep.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class DrillLeftArmController;
class DrillRightArmController;

class LaunchSawStep : public BossStep {
public:
  static void Describe(engine::TypeBuilder<LaunchSawStep>& t);

  void ActivateStep() override;
  void CustomUpdate() override {}
  bool IsFinished() override { return isFinished; }

  // Editor-set, s.
  float rightArmDelay = 0;
  float leftArmDelay = 0;
  float attractingDuration = 1;
  float timeToFinish = 1;
  engine::Ref<DrillRightArmController> rightArm;
  engine::Ref<DrillLeftArmController> leftArm;

  bool isFinished = false;

private:
  engine::Task MainAsync();
  engine::Task RightArmAsync();
  engine::Task LeftArmAsync();
};

}  // namespace game
