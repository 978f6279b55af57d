#pragma once
// Turns groups of the eye boss's transforms with its rotators. ActivateStep() initialises every
// rotator; each frame every rotator advances, in array order; the step is finished when the first
// rotator is (a slower one is left part-way and starts afresh from its current angle next time).
// Without rotators it is finished at once.
#include <vector>

#include "engine/core/Ref.h"
#include "game/bosses/BossStep.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class BossEyesRotator;

class BossEyesRotationStep : public BossStep {
public:
  static void Describe(engine::TypeBuilder<BossEyesRotationStep>& t);

  void ActivateStep() override;
  void CustomUpdate() override;
  bool IsFinished() override;

  std::vector<engine::Ref<BossEyesRotator>> bossEyesRotators;  // editor-set
};

}  // namespace game
