/*
 * Fires the eye's laser after a warm-up: ActivateLaser starts a routine that shakes the eye, or
 * just waits if no shaker is set, and then switches the laser's object on.
 */
#include "game/bosses/BossEye.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/FrameAsync.h"
#include "game/combat/Laser.h"
#include "game/combat/ObjectShaker.h"

namespace game {

void BossEye::Describe(engine::TypeBuilder<BossEye>& t) {
  t.Field("laser", &BossEye::laser)
      .Field("objectShaker", &BossEye::objectShaker)
      .Field("startupDuration", &BossEye::startupDuration, 0.0f, 1.0f);
}

void BossEye::ActivateLaser() {
  if (!IsActiveAndEnabled()) return;
  StartRoutine(FireAsync());
}

engine::Task BossEye::FireAsync() {
  if (ObjectShaker* shaker = objectShaker.Get())
    co_await shaker->ShakeAsync(startupDuration);
  else
    co_await engine::FrameAsync::DelayAsync(startupDuration);
  if (Laser* beam = laser.Get()) beam->gameObject().SetActive(true);
}

void BossEye::DeactivateLaser() {
  // GetGameObject() is tested first because gameObject() is used as a reference and needs an
  // attached object.
  if (GetGameObject() == nullptr || !gameObject().ActiveInHierarchy()) return;
  if (Laser* beam = laser.Get()) beam->gameObject().SetActive(false);
}

}  // namespace game
