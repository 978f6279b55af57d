/*
 * Plays the charge animation through the left arm's shared helper, passing itself as owner so that
 * an error names the charger's object.
 */
#include "game/bosses/DrillCharger.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "game/bosses/DrillLeftArmController.h"

namespace game {

void DrillCharger::Describe(engine::TypeBuilder<DrillCharger>& t) {
  t.Field("animator", &DrillCharger::animator);
}

void DrillCharger::Charge() { DrillLeftArmController::PlayRequired(*this, animator, "Charge"); }

}  // namespace game
