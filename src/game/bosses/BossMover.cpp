/*
 * Glides one transform to a side anchor, the centre or a given point. The public moves all end in
 * MoveToNewPosition, which records both ends and restarts the clock; Update then does the moving
 * frame by frame.
 */
#include "game/bosses/BossMover.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace game {

void BossMover::Describe(engine::TypeBuilder<BossMover>& t) {
  t.Field("moveTransform", &BossMover::moveTransform)
      .Field("leftTransform", &BossMover::leftTransform)
      .Field("rightTransform", &BossMover::rightTransform)
      .Field("centerTransform", &BossMover::centerTransform)
      .Field("duration", &BossMover::duration)
      .Field("movementSpeedCurve", &BossMover::movementSpeedCurve);
}

// Replaces a glide ordered before Start, provided the centre anchor exists.
void BossMover::Start() { MoveToCenter(); }

void BossMover::MoveToLeft() { MoveTo(leftTransform); }
void BossMover::MoveToRight() { MoveTo(rightTransform); }
void BossMover::MoveToCenter() { MoveTo(centerTransform); }

void BossMover::MoveTo(const engine::Ref<engine::Transform>& anchor) {
  // A missing anchor leaves the glide under way untouched.
  if (const engine::Transform* a = anchor.Get()) MoveToNewPosition(a->Position());
}

void BossMover::MoveToNewPosition(engine::Vec2 end) {
  const engine::Transform* moved = moveTransform.Get();
  if (moved == nullptr) return;
  // Taken from where the transform is now, so an order given in mid-glide starts without a jump
  // and again takes the full duration.
  startPosition = moved->Position();
  endPosition = end;
  currentDuration = 0;
}

void BossMover::Update() {
  engine::Transform* moved = moveTransform.Get();
  if (moved == nullptr) return;
  // Ends less than 0.00001 units apart count as no move. The test compares the two ends, not the
  // current position, so the transform is still written each frame after it has arrived.
  if ((startPosition - endPosition).SqrMagnitude() < 1e-10f) return;
  currentDuration += GetRuntime()->GetTime().DeltaTime();
  // A duration of 0 or less gives a share of 1 on the first frame.
  const float share = duration > 0 ? currentDuration / duration : 1.0f;
  const float t = engine::math::Clamp01(movementSpeedCurve.Evaluate(share));
  const engine::Vec2 p = startPosition + (endPosition - startPosition) * t;
  moved->SetPosition({p.x, p.y, 0});
}

}  // namespace game
