#pragma once
// Starts a glide of the boss mover to the target's current world position and is finished at once;
// the glide goes on under the following steps.
#include "engine/core/Ref.h"
#include "game/bosses/BossStep.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

namespace game {

class BossMover;

class BossEyesMoveTriggerStep : public BossStep {
public:
  static void Describe(engine::TypeBuilder<BossEyesMoveTriggerStep>& t);

  void ActivateStep() override;
  void CustomUpdate() override {}
  bool IsFinished() override { return true; }

  // Editor-set.
  engine::Ref<BossMover> bossMover;
  engine::Ref<engine::Transform> targetTransform;
};

}  // namespace game
