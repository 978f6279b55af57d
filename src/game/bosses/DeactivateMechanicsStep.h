#pragma once
// Switches boss mechanics off and then holds the cycle for `releaseDelay` seconds of game time:
// ActivateStep() gives the first IActivableMechanic on each listed object DeactivateMechanics();
// it is finished once the time since then has reached releaseDelay (0: one frame).
#include <vector>

#include "engine/core/Ref.h"
#include "game/bosses/BossStep.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
}  // namespace engine

namespace game {

class DeactivateMechanicsStep : public BossStep {
public:
  static void Describe(engine::TypeBuilder<DeactivateMechanicsStep>& t);

  void ActivateStep() override;
  void CustomUpdate() override { currentDelay += DeltaTime(); }
  bool IsFinished() override { return currentDelay >= releaseDelay; }

  // Editor-set.
  float releaseDelay = 0;                                          // s, 0 to 30
  std::vector<engine::Ref<engine::GameObject>> objectsToActivate;  // the mechanics switched off

  float currentDelay = 0;  // s since ActivateStep

private:
  bool warned_ = false;
};

}  // namespace game
