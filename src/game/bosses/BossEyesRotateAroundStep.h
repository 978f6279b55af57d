#pragma once
// Swings transforms around a pivot: every frame (paused frames too) each rotor turns `speed`
// degrees about the pivot's world position and the world z axis, position and orientation both.
// The turn is per frame, so its total depends on the frame rate. Finished once `duration` seconds
// of game time have passed since ActivateStep(), so while paused it keeps turning and never ends.
#include <vector>

#include "engine/core/Ref.h"
#include "game/bosses/BossStep.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

namespace game {

class BossEyesRotateAroundStep : public BossStep {
public:
  static void Describe(engine::TypeBuilder<BossEyesRotateAroundStep>& t);

  void ActivateStep() override { currentDuration = 0; }
  void CustomUpdate() override;
  bool IsFinished() override { return currentDuration >= duration; }

  // Editor-set.
  engine::Ref<engine::Transform> rotateAroundTransform;  // the pivot
  std::vector<engine::Ref<engine::Transform>> rotors;
  float speed = 1;     // degrees per frame, -10 to 10
  float duration = 1;  // s, 0 to 10

  float currentDuration = 0;
};

}  // namespace game
