/*
 * Interpolates a group of transforms between the positions recorded by Init and their targets.
 * Init has to come first: without recorded starts the pair count is 0 and nothing moves.
 */
#include "game/bosses/BossEyesMover.h"

#include <algorithm>

#include "engine/assets/Reflection.h"
#include "engine/core/Transform.h"

namespace game {

void BossEyesMover::Describe(engine::TypeBuilder<BossEyesMover>& t) {
  t.Field("duration", &BossEyesMover::duration, 0.0f, 20.0f)
      .Field("moveTransforms", &BossEyesMover::moveTransforms)
      .Field("targetTransforms", &BossEyesMover::targetTransforms)
      .Field("movementSpeedCurve", &BossEyesMover::movementSpeedCurve);
}

void BossEyesMover::Init() {
  startPositions.clear();
  progress = 0;
  for (const auto& ref : moveTransforms) {
    const engine::Transform* moved = ref.Get();
    // A missing transform still takes a slot, so start k keeps belonging to transform k.
    startPositions.push_back(moved != nullptr ? engine::Vec2(moved->Position()) : engine::Vec2{});
  }
}

void BossEyesMover::CustomUpdate(float deltaTime) {
  progress = duration > 0 ? progress + deltaTime / duration : 1.0f;
  // The clamp keeps a curve that overshoots from carrying a transform past its target.
  const float t = engine::math::Clamp01(movementSpeedCurve.Evaluate(progress));
  const size_t n = std::min({moveTransforms.size(), targetTransforms.size(), startPositions.size()});
  for (size_t k = 0; k < n; ++k) {
    engine::Transform* moved = moveTransforms[k].Get();
    const engine::Transform* target = targetTransforms[k].Get();
    if (moved == nullptr || target == nullptr) continue;
    // Measured from the recorded start, not the current position: start 2, target 10 and t = 0.25
    // give 4. The target is read anew each frame, so a moving one is followed.
    const engine::Vec2 p = startPositions[k] + (engine::Vec2(target->Position()) - startPositions[k]) * t;
    moved->SetPosition({p.x, p.y, 0});
  }
}

}  // namespace game
