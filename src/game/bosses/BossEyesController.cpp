/*
 * Runs a boss's steps through three calls: ActivateStep once, then CustomUpdate and IsFinished
 * each frame, with currentStep as the shared cursor. Start gathers the steps and activates one;
 * until then the list is empty and Update does nothing. The subscription made in OnEnable only
 * raises a flag, which Update reads before it touches a step.
 */
#include "game/bosses/BossEyesController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/bosses/Boss.h"
#include "game/bosses/BossStep.h"

namespace game {

void BossEyesController::Describe(engine::TypeBuilder<BossEyesController>& t) {
  t.Field("stepGroupParents", &BossEyesController::stepGroupParents)
      .Field("currentStep", &BossEyesController::currentStep);
}

void BossEyesController::OnEnable() {
  // The flag is not lowered on disable, so a runner switched off and on again stays stopped.
  bossDestroyed_ = Boss::OnBossDestroyed.Subscribe([this](Boss*) { isBossDestroyed = true; });
}

void BossEyesController::OnDisable() { bossDestroyed_.Reset(); }

void BossEyesController::Start() {
  steps.clear();
  for (const auto& parentRef : stepGroupParents) {
    engine::Transform* parent = parentRef.Get();
    if (parent == nullptr) continue;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
      engine::GameObject& child = parent->GetChild(i)->gameObject();
      if (BossStep* step = child.GetComponent<BossStep>())
        steps.emplace_back(step);
      else
        engine::Log::Error("{}: has no boss step; the boss runner leaves it out", child.Path());
    }
  }
  if (steps.empty()) {
    engine::Log::Error(
        "{}: the boss runner has no steps (give the children of its stepGroupParents a step each)",
        gameObject().Path());
    return;
  }
  const int n = static_cast<int>(steps.size());
  // The inner remainder keeps the sign of currentStep, so n is added before the second one: with n
  // = 4, -1 becomes 3 and 9 becomes 1.
  currentStep = ((currentStep % n) + n) % n;
  if (BossStep* step = CurrentStep()) step->ActivateStep();
}

BossStep* BossEyesController::CurrentStep() const {
  if (steps.empty()) return nullptr;
  // Relies on currentStep lying within the list, as Start and Update leave it.
  return steps[static_cast<size_t>(currentStep)].Get();
}

void BossEyesController::Update() {
  if (isBossDestroyed || steps.empty()) return;
  BossStep* step = CurrentStep();
  if (step != nullptr) {
    step->CustomUpdate();
    // Asked after CustomUpdate, so this frame's time already counts.
    if (!step->IsFinished()) return;
  }
  // A step removed from the scene counts as finished, so the cycle goes on.
  currentStep = (currentStep + 1) % static_cast<int>(steps.size());
  if (BossStep* next = CurrentStep()) next->ActivateStep();
}

}  // namespace game
