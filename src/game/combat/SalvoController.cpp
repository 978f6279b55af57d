/*
 * Switches a group of guns on and off as objects, and separately toggles their bullet spawning
 * from a looping coroutine. ActivateMechanics enables the objects and starts the loop.
 * DeactivateMechanics disables them and stops the routine, since the loop itself never ends.
 */
#include "game/combat/SalvoController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/FrameAsync.h"
#include "game/combat/Gun.h"

namespace game {

void SalvoController::Describe(engine::TypeBuilder<SalvoController>& t) {
  t.Field("guns", &SalvoController::guns)
      .Field("salvoDuration", &SalvoController::salvoDuration, 0.0f, 10.0f)
      .Field("salvoPause", &SalvoController::salvoPause, 0.0f, 10.0f);
}

void SalvoController::Awake() { SetGunsActive(false); }

void SalvoController::ActivateMechanics() {
  SetGunsActive(true);
  // Drops a loop left from an earlier activation; otherwise two loops would toggle the same guns
  // out of step.
  StopAllRoutines();
  StartRoutine(SalvoAsync());
}

void SalvoController::DeactivateMechanics() {
  SetGunsActive(false);
  StopAllRoutines();
}

engine::Task SalvoController::SalvoAsync() {
  for (;;) {
    SetGunsSpawning(true);
    co_await engine::FrameAsync::DelayAsync(salvoDuration);
    SetGunsSpawning(false);
    // With a duration of 1 and a pause of 0.5, the guns fire from 0 to 1 s, rest until 1.5 s, then
    // fire again.
    co_await engine::FrameAsync::DelayAsync(salvoPause);
    // Two zero waits complete at once; one frame per cycle keeps the loop from spinning.
    if (!(salvoDuration > 0) && !(salvoPause > 0)) co_await engine::FrameAsync::WaitForNextFrame();
  }
}

void SalvoController::SetGunsActive(bool active) {
  for (auto& g : guns)
    if (Gun* gun = g.Get()) gun->gameObject().SetActive(active);
}

void SalvoController::SetGunsSpawning(bool spawn) {
  for (auto& g : guns)
    if (Gun* gun = g.Get()) gun->SetIsSpawnBullets(spawn);
}

}  // namespace game
