/*
 * Switches the listed mechanics off once, in list order, and restarts the timer that the per-frame
 * update advances.
 */
#include "game/bosses/DeactivateMechanicsStep.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "game/bosses/ActivateMechanicsStep.h"
#include "game/combat/IActivableMechanic.h"

namespace game {

void DeactivateMechanicsStep::Describe(engine::TypeBuilder<DeactivateMechanicsStep>& t) {
  t.Field("releaseDelay", &DeactivateMechanicsStep::releaseDelay, 0.0f, 30.0f)
      .Field("objectsToActivate", &DeactivateMechanicsStep::objectsToActivate);
}

void DeactivateMechanicsStep::ActivateStep() {
  // Without this reset a second cycle would start from the first one's total and finish at once.
  currentDelay = 0;
  // Unset references and objects that yield no mechanic are skipped; the delay still runs in full.
  for (const auto& ref : objectsToActivate)
    if (engine::GameObject* object = ref.Get())
      if (IActivableMechanic* mechanic = ActivateMechanicsStep::FirstMechanic(*object, *this, warned_))
        mechanic->DeactivateMechanics();
}

}  // namespace game
