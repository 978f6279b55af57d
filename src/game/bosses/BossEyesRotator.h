#pragma once
// Turns transforms of the eye boss, run by a rotation step. Init() clears both angle lists, resets
// the progress and lets the kind fill the lists (AddRotationsToList). Each CustomUpdate adds frame
// time / duration to the progress (a duration of 0 or less is done at once) and sets transform k's
// world z angle to start k + (target k - start k) x progress clamped to 0..1 (linear); x and y
// angles stay. Finished at progress 1.
//
// Angles: a start is the transform's world z angle and a raw target is brought into [0, 360] the
// same way (360 added or taken off until it lies there; 0 and 360 both stay); then the target is
// moved by 360 to lie within 180 degrees of the start, so a turn never exceeds half a circle (350
// to 10 turns +20, to 370). A difference of exactly 180 degrees is left as it is.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

namespace game {

class BossEyesRotator : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<BossEyesRotator>& t);

  void Init();
  void CustomUpdate(float deltaTime);
  bool IsFinished() const { return currentProgress >= 1; }

  // `degrees` in [0, 360] as described above; a value that is not finite becomes 0.
  static float NormalizeAngle(float degrees);
  // The target brought within 180 degrees of `start` (both normalised first).
  static float ShortestTarget(float start, float rawTarget);

  // Editor-set.
  float duration = 1;  // s, 0 to 10
  std::vector<engine::Ref<engine::Transform>> moveTransforms;

  // Run-time.
  std::vector<float> startRotations;   // degrees
  std::vector<float> targetRotations;  // degrees
  float currentProgress = 0;

protected:
  // Appends one start and one target per transform it turns.
  virtual void AddRotationsToList() = 0;
  void AddRotation(const engine::Transform& transform, float rawTarget);
};

}  // namespace game
