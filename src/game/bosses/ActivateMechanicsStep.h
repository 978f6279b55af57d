#pragma once
// Switches boss mechanics on: ActivateStep() gives the first IActivableMechanic on each listed
// object, in order, ActivateMechanics(). It finishes at once, so it lasts one frame of the cycle.
// An object without a mechanic is reported once and skipped.
#include <vector>

#include "engine/core/Ref.h"
#include "game/bosses/BossStep.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
}  // namespace engine

namespace game {

class IActivableMechanic;

class ActivateMechanicsStep : public BossStep {
public:
  static void Describe(engine::TypeBuilder<ActivateMechanicsStep>& t);

  void ActivateStep() override;
  void CustomUpdate() override {}
  bool IsFinished() override { return true; }

  // The first component of `object` that is a mechanic; nullptr (reported once through `warned`,
  // naming the object and the step) when there is none.
  static IActivableMechanic* FirstMechanic(engine::GameObject& object, const engine::Component& step,
                                           bool& warned);

  // Editor-set.
  std::vector<engine::Ref<engine::GameObject>> objectsToActivate;

private:
  bool warned_ = false;
};

}  // namespace game
