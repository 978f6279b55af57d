/*
 * Switches on one mechanic for each object in the editor's list, using FirstMechanic, a static
 * search to which the caller passes its own step and warning flag.
 */
#include "game/bosses/ActivateMechanicsStep.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/IActivableMechanic.h"

namespace game {

void ActivateMechanicsStep::Describe(engine::TypeBuilder<ActivateMechanicsStep>& t) {
  t.Field("objectsToActivate", &ActivateMechanicsStep::objectsToActivate);
}

IActivableMechanic* ActivateMechanicsStep::FirstMechanic(engine::GameObject& object,
                                                         const engine::Component& step, bool& warned) {
  // Component order decides: with a gun ahead of a rotor on the same object, the gun is returned
  // and the rotor is left alone.
  for (const auto& c : object.Components())
    if (auto* mechanic = dynamic_cast<IActivableMechanic*>(c.get())) return mechanic;
  // The flag belongs to the step, not to the object, so of two objects without a mechanic only the
  // first is logged.
  if (!warned) {
    warned = true;
    engine::Log::Error("{}: {} has no mechanic (a gun, salvo or rotor) to switch; the step skips it",
                       step.GetGameObject() ? step.gameObject().Path() : std::string("a boss step"),
                       object.Path());
  }
  return nullptr;
}

void ActivateMechanicsStep::ActivateStep() {
  for (const auto& ref : objectsToActivate)
    if (engine::GameObject* object = ref.Get())
      if (IActivableMechanic* mechanic = FirstMechanic(*object, *this, warned_))
        mechanic->ActivateMechanics();
}

}  // namespace game
