/*
 * Passes the horizontal input value to one animator parameter on each Update, with no scaling or
 * smoothing.
 */
#include "game/combat/PlayerAnimController.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "game/combat/IInputController.h"

namespace game {

void PlayerAnimController::Describe(engine::TypeBuilder<PlayerAnimController>& t) {
  t.Field("animator", &PlayerAnimController::animator);
}

// The input is optional here: without it Update leaves the parameter untouched.
void PlayerAnimController::Inject(engine::Injector& in) { in.TryGet(inputController); }

void PlayerAnimController::Update() {
  engine::Animator* a = animator.Get();
  if (a && inputController) a->SetFloat(kBlendParameter, inputController->HorizontalMovement());
}

}  // namespace game
