/*
 * Plays the right arm's animator states and passes an animation event on to listeners.
 */
#include "game/bosses/DrillRightArmController.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"

namespace game {

void DrillRightArmController::Describe(engine::TypeBuilder<DrillRightArmController>& t) {
  t.Field("animator", &DrillRightArmController::animator);
}

// Silent without an animator, unlike the left arm's PlayRequired, which logs an error.
void DrillRightArmController::Play(const char* state) {
  if (engine::Animator* a = animator.Get()) a->Play(state);
}

void DrillRightArmController::PlayLaunchSaw() { Play("LaunchSaw"); }
void DrillRightArmController::Compress() { Play("Compress"); }
void DrillRightArmController::Decompress() { Play("Decompress"); }

// PlayLaunchSaw raises nothing itself: the moment of the shot is set by the animation that calls
// this.
void DrillRightArmController::TriggerShootFromAnimation() {
  if (!OnShootAnimation.Empty()) OnShootAnimation.Raise();
}

}  // namespace game
