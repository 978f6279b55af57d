#pragma once
// One step of a boss's cycle (an attack, a move, a pause), placed as the only step on a direct child
// of one of the step runner's group parents. The runner calls ActivateStep() when the step's turn
// comes, then CustomUpdate() and IsFinished() once per frame, in that order, until it reports
// finished. Steps keep their state between cycles and reset it in ActivateStep(). Routines a step
// starts belong to the step and outlive its turn as long as its object is active.
#include "engine/core/Component.h"

namespace game {

class BossStep : public engine::Component {
public:
  virtual void ActivateStep() = 0;
  virtual void CustomUpdate() = 0;
  virtual bool IsFinished() = 0;

protected:
  // The scaled frame time (0 while paused, or outside a running scene).
  float DeltaTime() const;
};

}  // namespace game
