/*
 * Subscribes on enable, drops the subscription on disable, and turns the death event into a
 * delayed routine that ends with the object's destruction.
 */
#include "game/enemies/OnDeathDestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/tasks/FrameAsync.h"

namespace game {

void OnDeathDestroyer::Inject(engine::Injector& in) {
  ExplosionSpawner* spawner = nullptr;
  // The spawner is optional: without one, DestroyAsync logs a warning and still destroys the
  // object.
  in.TryGet(spawner);
  explosionSpawner = spawner;
}

void OnDeathDestroyer::OnEnable() {
  if (SpaceObject* watched = spaceObject.Get())
    deathLink_ = watched->OnThisDestroyed.Subscribe([this] { StartRoutine(DestroyAsync()); });
}

void OnDeathDestroyer::OnDisable() { deathLink_.Reset(); }

engine::Task OnDeathDestroyer::DestroyAsync() {
  co_await engine::FrameAsync::DelayAsync(delayBeforeDestroying);
  if (isExploding) {
    if (ExplosionSpawner* spawner = explosionSpawner.Get()) {
      spawner->AddExplosionAtPosition(transform().Position());
    } else {
      engine::Log::Warning("OnDeathDestroyer on {} should explode but no ExplosionSpawner is bound in the scene",
                           gameObject().Path());
    }
  }
  // Comes last because the explosion takes its position from this object.
  engine::Destroy(GetGameObject());
}

}  // namespace game
