/*
 * Samples both axes once per Tick, so readers between two ticks see the same pair, and zeros
 * before the first.
 */
#include "game/combat/DesktopInputController.h"

#include "engine/di/Injector.h"
#include "engine/input/Input.h"

namespace game {

// Required, unlike an optional TryGet: Tick uses the pointer without a check.
void DesktopInputController::Inject(engine::Injector& in) { in.Get(input); }

void DesktopInputController::Tick() {
  horizontalMovement = input->GetAxis("Horizontal");
  verticalMovement = input->GetAxis("Vertical");
}

}  // namespace game
