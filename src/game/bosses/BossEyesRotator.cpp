/*
 * Turns transforms linearly between two angle lists that the derived kind fills. Init prepares the
 * lists and must run before CustomUpdate; entry k of both belongs to moveTransforms[k], so a kind
 * that skipped an entry would shift all later ones.
 */
#include "game/bosses/BossEyesRotator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/core/Transform.h"

namespace game {

void BossEyesRotator::Describe(engine::TypeBuilder<BossEyesRotator>& t) {
  t.Field("duration", &BossEyesRotator::duration, 0.0f, 10.0f)
      .Field("moveTransforms", &BossEyesRotator::moveTransforms);
}

float BossEyesRotator::NormalizeAngle(float degrees) {
  if (!std::isfinite(degrees)) return 0;
  // The same result as adding or taking off 360 one turn at a time, without the loop.
  if (degrees > 360) {
    degrees = std::fmod(degrees, 360.0f);
    // Whole turns leave a remainder of 0, where taking off 360 step by step from 720 would stop at
    // 360.
    if (degrees == 0) degrees = 360;
  } else if (degrees < 0) {
    degrees = std::fmod(degrees, 360.0f);
    // fmod keeps the sign: -450 leaves -90, which becomes 270.
    if (degrees < 0) degrees += 360;
  }
  return degrees;
}

float BossEyesRotator::ShortestTarget(float start, float rawTarget) {
  start = NormalizeAngle(start);
  float target = NormalizeAngle(rawTarget);
  // Start 10 and target 350: 350 is above 190, so the target becomes -10 and the turn is -20
  // instead of +340. The result may therefore lie outside 0 to 360.
  if (target > start + 180)
    target -= 360;
  else if (target < start - 180)
    target += 360;
  return target;
}

void BossEyesRotator::AddRotation(const engine::Transform& transform, float rawTarget) {
  const float start = NormalizeAngle(transform.Rotation());
  // The normalised start is stored, because the target was fitted to that value and not to the raw
  // angle.
  startRotations.push_back(start);
  targetRotations.push_back(ShortestTarget(start, rawTarget));
}

void BossEyesRotator::Init() {
  startRotations.clear();
  targetRotations.clear();
  currentProgress = 0;
  AddRotationsToList();
}

void BossEyesRotator::CustomUpdate(float deltaTime) {
  currentProgress = duration > 0 ? currentProgress + deltaTime / duration : 1.0f;
  const float t = std::clamp(currentProgress, 0.0f, 1.0f);
  const size_t n = std::min({moveTransforms.size(), startRotations.size(), targetRotations.size()});
  for (size_t k = 0; k < n; ++k) {
    engine::Transform* turned = moveTransforms[k].Get();
    if (turned == nullptr) continue;
    turned->SetRotation(startRotations[k] + (targetRotations[k] - startRotations[k]) * t);
  }
}

}  // namespace game
