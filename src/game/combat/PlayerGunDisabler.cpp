/*
 * Silences the guns at start and lets them fire again after a delay. Start checks for the ship's
 * gun controller before it launches DisableGunsAsync, which relies on that check and uses the
 * pointer untested. The drone's calls are compiled in only when its header is found.
 */
#include "game/combat/PlayerGunDisabler.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/tasks/FrameAsync.h"
#include "game/combat/PlayerGunController.h"

// The support drone is its own subsystem; its guns are held too in builds that have it.
#if __has_include("game/combat/SupportDroneGunController.h")
#include "game/combat/SupportDroneGunController.h"
// Defined as 1 or 0 in either case, so the later tests use #if and not #ifdef.
#define NF_HAS_SUPPORT_DRONE 1
#else
#define NF_HAS_SUPPORT_DRONE 0
#endif

namespace game {

void PlayerGunDisabler::Describe(engine::TypeBuilder<PlayerGunDisabler>& t) {
  t.Field("duration", &PlayerGunDisabler::duration, 0.0f, 40.0f);
}

void PlayerGunDisabler::Inject(engine::Injector& in) {
  in.Get(playerGunController);
#if NF_HAS_SUPPORT_DRONE
  // Unlike the ship's controller the drone is optional, so its pointer is tested before each use.
  in.TryGet(supportDroneGunController);
#endif
}

void PlayerGunDisabler::Start() {
  if (!playerGunController) {
    engine::Log::Error("PlayerGunDisabler on {} was not injected with the ship's gun controller", gameObject().Path());
    return;
  }
  StartRoutine(DisableGunsAsync());
}

engine::Task PlayerGunDisabler::DisableGunsAsync() {
  playerGunController->DisableGuns();
#if NF_HAS_SUPPORT_DRONE
  if (supportDroneGunController) supportDroneGunController->StopExecuting();
#endif
  co_await engine::FrameAsync::DelayAsync(duration);
#if NF_HAS_SUPPORT_DRONE
  if (supportDroneGunController) supportDroneGunController->StartFiring();
#endif
  playerGunController->EnableGuns();
}

}  // namespace game
