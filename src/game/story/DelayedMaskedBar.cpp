/*
 * Moves a displayed progress towards a separately set target every frame and hands the result to
 * the base class to draw.
 */
#include "game/story/DelayedMaskedBar.h"

#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/core/Runtime.h"

namespace game {

void DelayedMaskedBar::Describe(engine::TypeBuilder<DelayedMaskedBar> &t) {
  t.Field("speed", &DelayedMaskedBar::speed);
}

void DelayedMaskedBar::UpdateBarPositionGradually(float currentValue, float maximumValue) {
  targetProgress = maximumValue > 0 ? currentValue / maximumValue : 0;
}

void DelayedMaskedBar::Update() {
  const float dt = GetRuntime()->GetTime().DeltaTime();
  speedModifier = targetProgress < currentProgress ? -1.0f : 1.0f;
  // At speed 2, a 0.1 s frame takes progress from 1 to 0.9 when the target is 0.5.
  currentProgress += dt * speed * speedModifier * std::fabs(targetProgress - currentProgress);
  UpdateBarPosition(currentProgress, 1);
}

}  // namespace game
