#pragma once
// A masked bar that eases towards its target: every frame it closes a share of
// the remaining distance proportional to speed x frame time, so it approaches
// ever more slowly. Starts full (progress and target 1). The boss health bar
// drives one, and may set the target directly.
#include "game/story/MaskedBar.h"

namespace game {

class DelayedMaskedBar : public MaskedBar {
public:
  static void Describe(engine::TypeBuilder<DelayedMaskedBar> &t);

  void Update() override;

  // target = current / maximum; a maximum of 0 or less aims at an empty bar.
  void UpdateBarPositionGradually(float currentValue, float maximumValue);
  void SetTargetProgress(float progress) { targetProgress = progress; }

  float CurrentProgress() const { return currentProgress; }
  float TargetProgress() const { return targetProgress; }

  // Editor-set.
  float speed = 2;  // share of the remaining distance closed per second

private:
  float speedModifier = 1;
  float currentProgress = 1;
  float targetProgress = 1;
};

}  // namespace game
