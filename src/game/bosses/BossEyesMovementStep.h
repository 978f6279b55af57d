#pragma once
// Moves groups of the eye boss's transforms (eyes, parts, the body). ActivateStep() initialises
// every mover; each frame every mover advances, in array order; the step is finished when the
// first mover is (the others stop wherever they are then, part-way if slower). Without movers it is
// finished at once.
#include <vector>

#include "game/bosses/BossEyesMover.h"
#include "game/bosses/BossStep.h"

namespace game {

class BossEyesMovementStep : public BossStep {
public:
  static void Describe(engine::TypeBuilder<BossEyesMovementStep>& t);

  void ActivateStep() override;
  void CustomUpdate() override;
  bool IsFinished() override { return bossEyesMovers.empty() || bossEyesMovers.front().IsFinished(); }

  std::vector<BossEyesMover> bossEyesMovers;  // editor-set
};

}  // namespace game
