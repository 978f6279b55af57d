#pragma once
// Moves the drill boss to a target: `progress` grows by frame time / duration (a duration of 0 or
// less is done at once), and the moved transform's world position becomes the start position plus
// (the target's current world position - start) x movementSpeedCurve(progress) clamped to 0..1,
// z = 0. The target is read every frame, so a moving target is followed. Finished at progress 1: a
// curve ending below 1 stops short of the target, one overshooting 1 is held at it.
#include "engine/assets/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/bosses/BossStep.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

namespace game {

class MoveStep : public BossStep {
public:
  static void Describe(engine::TypeBuilder<MoveStep>& t);

  void ActivateStep() override;
  void CustomUpdate() override;
  bool IsFinished() override { return progress >= 1; }

  // Editor-set.
  float duration = 1;  // s, 0 to 20
  engine::Ref<engine::Transform> moveTransform;
  engine::Ref<engine::Transform> targetTransform;
  engine::AnimationCurve movementSpeedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  // Run-time.
  float progress = 0;
  engine::Vec2 startPosition{};
};

}  // namespace game
