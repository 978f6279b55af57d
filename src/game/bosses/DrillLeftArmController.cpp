/*
 * Turns each arm operation into a request for one animator state, all through the static
 * PlayRequired. That helper takes owner and animator as arguments, so other drill parts can use it
 * too. Nothing here waits for an animation or remembers the last state, so callers time the pairs,
 * such as Compress and Decompress, themselves.
 */
#include "game/bosses/DrillLeftArmController.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void DrillLeftArmController::Describe(engine::TypeBuilder<DrillLeftArmController>& t) {
  t.Field("animator", &DrillLeftArmController::animator);
}

void DrillLeftArmController::PlayRequired(const engine::Component& owner,
                                          const engine::Ref<engine::Animator>& animator,
                                          std::string_view state) {
  if (engine::Animator* a = animator.Get()) {
    a->Play(state);
    return;
  }
  // The owner may have no game object, and then a fixed name takes the place of its path.
  engine::Log::Error("{}: no animator to play \"{}\" (set the animator field)",
                     owner.GetGameObject() ? owner.gameObject().Path() : std::string("a drill part"), state);
}

void DrillLeftArmController::ActivateMagnetArm() { PlayRequired(*this, animator, "InMagnetAttracting"); }
void DrillLeftArmController::DeactivateMagnetArm() { PlayRequired(*this, animator, "OutMagnetAttracting"); }
void DrillLeftArmController::Compress() { PlayRequired(*this, animator, "Compress"); }
void DrillLeftArmController::Decompress() { PlayRequired(*this, animator, "Decompress"); }
void DrillLeftArmController::ThrowDebris() { PlayRequired(*this, animator, "ThrowDebris"); }

}  // namespace game
