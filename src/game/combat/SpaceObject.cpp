/*
 * Carries damage through to destruction. TakeDamage lowers hp, raises OnDamaged and, at zero,
 * calls Destroy, which takes effect once: it raises its events, fires the score signal and
 * deactivates the object. The hit flash is a separate coroutine that swaps materials, waits and
 * swaps back; TakeDamage does not start it, StartHitFlash does.
 */
#include "game/combat/SpaceObject.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/render/MaterialHolder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tasks/FrameAsync.h"
#include "game/core/SpaceObjectDestroyed.h"

namespace game {

void SpaceObject::Describe(engine::TypeBuilder<SpaceObject>& t) {
  t.Field("hp", &SpaceObject::hp)
      .Field("spriteRenderers", &SpaceObject::spriteRenderers)
      .Field("scoreForDestruction", &SpaceObject::scoreForDestruction)
      .Field("isExplosive", &SpaceObject::isExplosive)
      .Field("soundType", &SpaceObject::soundType);
}

void SpaceObject::Inject(engine::Injector& in) {
  engine::MaterialHolder* holder = nullptr;
  in.TryGet(holder);
  materialHolder = holder;
  in.TryGet(signalBus);
}

engine::Task SpaceObject::IndicateGotHitAsync() {
  if (!materialHolder) co_return;
  const engine::MaterialRef flash = materialHolder->targetMaterial;
  for (auto& r : spriteRenderers)
    if (auto* renderer = r.Get()) renderer->material = flash;
  co_await engine::FrameAsync::DelayAsync(kHitFlashDuration);
  // Tested again because the holder may have gone while the coroutine was suspended.
  if (!materialHolder) co_return;
  const engine::MaterialRef normal = materialHolder->defaultMaterial;
  for (auto& r : spriteRenderers)
    if (auto* renderer = r.Get()) renderer->material = normal;
}

void SpaceObject::StartHitFlash() {
  // A hit that has already deactivated the object starts no flash.
  if (!IsActiveAndEnabled()) return;
  StartRoutine(IndicateGotHitAsync());
}

void SpaceObject::TakeDamage() {
  hp -= 1;
  // Raised before the hp test, so listeners hear the final hit too, ahead of the destruction
  // events.
  OnDamaged.Raise();
  if (hp <= 0) Destroy();
}

void SpaceObject::Destroy() {
  if (isDestroyed) return;
  // Set before the events, so a listener that calls Destroy again returns at once and the score is
  // not fired twice.
  isDestroyed = true;
  OnSpaceObjectDestroyed.Raise(this);
  OnThisDestroyed.Raise();
  if (signalBus) {
    if (signalBus->IsDeclared<SpaceObjectDestroyed>()) {
      signalBus->Fire(SpaceObjectDestroyed{scoreForDestruction});
    } else {
      // Declared by the score installer of the application container; until that runs, nobody
      // counts destruction scores and the signal has no receiver.
      engine::Log::Debug(
          "SpaceObjectDestroyed is not declared on the signal bus of {}; no score is counted",
          GetGameObject() ? GetGameObject()->Path() : std::string("a detached space object"));
    }
  }
  // Comes last, so event listeners and signal receivers run before this call deactivates the
  // object.
  if (GetGameObject()) gameObject().SetActive(false);
}

}  // namespace game
