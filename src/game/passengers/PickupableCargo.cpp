/*
 * Contact callbacks only set a flag; Update counts pickupTime down while it is set and, at zero,
 * starts the routine that completes the pick-up.
 */
#include "game/passengers/PickupableCargo.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/Injector.h"
#include "engine/tasks/FrameAsync.h"
#include "game/passengers/CargoController.h"

namespace game {

void PickupableCargo::Describe(engine::TypeBuilder<PickupableCargo>& t) {
  t.Field("animator", &PickupableCargo::animator).Field("pickupTime", &PickupableCargo::pickupTime, 0.0f, 3.0f);
}

void PickupableCargo::Inject(engine::Injector& in) { in.Get(cargoController); }

void PickupableCargo::OnTriggerEnter2D(engine::Collider2D&) {
  if (!isPickedUp) isPickingUp = true;
}

void PickupableCargo::OnTriggerStay2D(engine::Collider2D&) {
  // Raised again on every stay, so if one of two touching objects leaves and clears the flag, the
  // other one sets it again.
  if (!isPickedUp) isPickingUp = true;
}

void PickupableCargo::OnTriggerExit2D(engine::Collider2D&) { isPickingUp = false; }

void PickupableCargo::Update() {
  if (!isPickingUp || isPickedUp) return;
  pickupTime -= GetRuntime()->GetTime().DeltaTime();
  if (pickupTime <= 0) StartRoutine(PickupAsync());
}

engine::Task PickupableCargo::PickupAsync() {
  // Both flags change before the wait below: isPickedUp keeps Update from starting a second
  // routine and the contact callbacks from raising isPickingUp again.
  isPickingUp = false;
  isPickedUp = true;
  if (cargoController) cargoController->TryAddCargo();
  if (engine::Animator* a = animator.Get()) a->Play(kPickupState);
  co_await engine::FrameAsync::DelayAsync(kDeletionDelay);
  engine::Destroy(GetGameObject());
}

}  // namespace game
