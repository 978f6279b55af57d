#pragma once
// The step runner of a boss: plays the boss's scene-placed steps one after another in an endless
// cycle until any boss is destroyed.
//
// At Start the step list is rebuilt from the direct children of `stepGroupParents`, in array order
// and then sibling order (a child without a step is reported and left out), and the step at
// `currentStep` is activated; `currentStep` is taken modulo the number of steps first, so any
// value, negative ones too, names a step. A runner without steps reports it, naming its object, and
// does nothing.
//
// Each frame (paused frames too: steps that finish at once keep being passed, steps that count
// time hold) the current step gets CustomUpdate(); when it then reports finished, the next step
// (wrapping to the first) is activated. At most one step changes per frame, so a step that
// finishes at once still lasts one frame. While active the runner listens to
// Boss::OnBossDestroyed; from the first one on it calls no step again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

namespace game {

class BossStep;

class BossEyesController : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<BossEyesController>& t);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  bool IsBossDestroyed() const { return isBossDestroyed; }
  BossStep* CurrentStep() const;

  // Editor-set.
  std::vector<engine::Ref<engine::Transform>> stepGroupParents;  // their direct children carry the steps
  int currentStep = 0;                                           // "Debug": the step to begin with

  // Run-time.
  std::vector<engine::Ref<BossStep>> steps;
  bool isBossDestroyed = false;

private:
  engine::Subscription bossDestroyed_;
};

}  // namespace game
