#include "game/combat/SawLauncher.h"

#include "engine/assets/Reflection.h"
#include "game/combat/Saw.h"

// The drill boss is its own subsystem; the launcher answers its arm in builds that have it.
#if __has_include("game/enemies/DrillRightArmController.h")
#include "game/enemies/DrillRightArmController.h"
#define NF_HAS_DRILL_ARM 1
#else
#define NF_HAS_DRILL_ARM 0
#endif

namespace game {

void SawLauncher::Describe(engine::TypeBuilder<SawLauncher>& t) {
  t.Field("saw", &SawLauncher::saw).Field("startVelocity", &SawLauncher::startVelocity);
#if NF_HAS_DRILL_ARM
  t.Field("rightArmController", &SawLauncher::rightArmController);
#endif
}

void SawLauncher::OnEnable() {
#if NF_HAS_DRILL_ARM
  if (DrillRightArmController* arm = rightArmController.Get())
    shootAnimation_ = arm->OnShootAnimation.Subscribe([this] { LaunchSaw(); });
#endif
}

void SawLauncher::OnDisable() { shootAnimation_.Reset(); }

void SawLauncher::LaunchSaw() {
  if (Saw* s = saw.Get()) s->Launch(startVelocity);
}

}  // namespace game
