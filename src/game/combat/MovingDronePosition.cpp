/*
 * Eases an object's local position from one random point to the next: ChooseNewTarget stores the
 * start and end and restarts the clock, and Update blends between them until the end is reached.
 */
#include "game/combat/MovingDronePosition.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void MovingDronePosition::Describe(engine::TypeBuilder<MovingDronePosition>& t) {
  t.Field("maxDistance", &MovingDronePosition::maxDistance, 0.0f, 0.5f)
      .Field("easingCurve", &MovingDronePosition::easingCurve);
}

void MovingDronePosition::Start() { ChooseNewTarget(); }

// The first draw gives the size and the second the sign, so a draw of 0.5 followed by 0.7 returns
// -0.5.
float MovingDronePosition::SignedDraw() {
  engine::Random& random = GetRuntime()->GetRandom();
  const float magnitude = random.Value();
  return random.Value() < 0.5f ? magnitude : -magnitude;
}

void MovingDronePosition::ChooseNewTarget() {
  currentDuration = 0;
  startPosition = gameObject().transform().LocalPosition();
  const float x = SignedDraw() * maxDistance;
  const float y = SignedDraw() * maxDistance;
  // The point is measured from the local origin, not from startPosition, so the wandering cannot
  // drift away over time.
  randomEndPosition = engine::Vec3(x, y, 0);
}

void MovingDronePosition::Update() {
  currentDuration += GetRuntime()->GetTime().DeltaTime();
  const float progress = engine::math::Clamp01(easingCurve.Evaluate(currentDuration));
  const engine::Vec3 position = startPosition + (randomEndPosition - startPosition) * progress;
  gameObject().transform().SetLocalPosition(position);
  const engine::Vec3 d = position - randomEndPosition;
  // The test is on position, not time, so unless start and end coincide the curve has to reach
  // about 1 before a new point is picked; the default curve does so at 1.5 s.
  if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) ChooseNewTarget();
}

}  // namespace game
