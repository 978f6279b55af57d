/*
 * Waits out a delay, shows the boss health bar and then announces the boss on the signal bus.
 * Inject supplies the bar and the bus, and Start launches the routine that uses them.
 */
#include "game/bosses/BossHealthBarActivator.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/tasks/FrameAsync.h"
#include "game/bosses/BossHealthbar.h"
#include "game/core/BossActivatedSignal.h"

namespace game {

void BossHealthBarActivator::Describe(engine::TypeBuilder<BossHealthBarActivator>& t) {
  t.Field("delay", &BossHealthBarActivator::delay, 0, 120);
}

void BossHealthBarActivator::Inject(engine::Injector& in) {
  in.Get(healthbar);
  in.Get(signalBus);
}

void BossHealthBarActivator::Start() { StartRoutine(ActivateAsync()); }

engine::Task BossHealthBarActivator::ActivateAsync() {
  co_await engine::FrameAsync::DelayAsync(static_cast<float>(delay));
  if (healthbar != nullptr)
    healthbar->Activate();
  else
    engine::Log::Error("{}: no boss health bar was bound to show", gameObject().Path());
  // Fired even when no bar was bound, so listeners still learn of the boss; with a bar, Activate
  // has already been called by then.
  if (signalBus != nullptr) signalBus->Fire<BossActivatedSignal>();
}

}  // namespace game
