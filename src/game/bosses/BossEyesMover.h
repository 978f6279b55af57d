#pragma once
// A group move of the eye boss, a record of its movement step: transform k glides from where it was
// at Init() to target k's current world position along movementSpeedCurve (clamped to 0..1), z = 0.
// The two arrays pair by index; the longer one's extra entries are left out. `progress` grows by
// frame time / duration per CustomUpdate (a duration of 0 or less is done at once).
#include <vector>

#include "engine/assets/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

namespace game {

struct BossEyesMover {
  static void Describe(engine::TypeBuilder<BossEyesMover>& t);

  // Records the start positions and resets the progress.
  void Init();
  void CustomUpdate(float deltaTime);
  bool IsFinished() const { return progress >= 1; }

  // Editor-set.
  float duration = 1;  // s, 0 to 20
  std::vector<engine::Ref<engine::Transform>> moveTransforms;
  std::vector<engine::Ref<engine::Transform>> targetTransforms;
  engine::AnimationCurve movementSpeedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  // Run-time.
  float progress = 0;
  std::vector<engine::Vec2> startPositions;
};

}  // namespace game
