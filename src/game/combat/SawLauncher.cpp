/*
 * Ties launching to an arm controller's event through a subscription held only while the component
 * is enabled.
 */
#include "game/combat/SawLauncher.h"

#include "engine/assets/Reflection.h"
#include "game/bosses/DrillRightArmController.h"
#include "game/combat/Saw.h"

namespace game {

void SawLauncher::Describe(engine::TypeBuilder<SawLauncher>& t) {
  t.Field("saw", &SawLauncher::saw)
      .Field("startVelocity", &SawLauncher::startVelocity)
      .Field("rightArmController", &SawLauncher::rightArmController);
}

void SawLauncher::OnEnable() {
  if (DrillRightArmController* arm = rightArmController.Get())
    shootAnimation_ = arm->OnShootAnimation.Subscribe([this] { LaunchSaw(); });
}

// Ends the subscription whose callback captures this, so the arm's event no longer reaches a
// disabled launcher.
void SawLauncher::OnDisable() { shootAnimation_.Reset(); }

void SawLauncher::LaunchSaw() {
  if (Saw* s = saw.Get()) s->Launch(startVelocity);
}

}  // namespace game
