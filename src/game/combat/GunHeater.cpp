/*
 * Moves sprite alphas up or down under a flag that rearms itself: Update clears isChanging, and
 * each sprite still short of its end sets it again. HeatGuns and CoolDownGuns may be called in the
 * middle of a change; the alpha then turns back from where it is.
 */
#include "game/combat/GunHeater.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void GunHeater::Describe(engine::TypeBuilder<GunHeater>& t) {
  t.Field("heatableGuns", &GunHeater::heatableGuns).Field("isHeatingUp", &GunHeater::isHeatingUp);
}

void GunHeater::HeatGuns() {
  isHeatingUp = true;
  isChanging = true;
}

void GunHeater::CoolDownGuns() {
  isHeatingUp = false;
  isChanging = true;
}

void GunHeater::Update() {
  if (!isChanging) return;
  isChanging = false;
  const float dt = GetRuntime()->GetTime().DeltaTime();
  for (HeatableGun& g : heatableGuns) {
    engine::SpriteRenderer* sprite = g.sprite.Get();
    if (!sprite) continue;
    float& alpha = sprite->color.a;
    // A zero duration is an instant change rather than a division by zero.
    if (isHeatingUp && alpha < g.maxAlpha) {
      // With maxAlpha 0.7, heatUpDuration 0.5 and 0.1 s frames each step is 0.2, so a glow
      // starting at 0 stops at 0.8 on the fourth frame.
      alpha = g.heatUpDuration > 0 ? alpha + dt / g.heatUpDuration : g.maxAlpha;
      isChanging = true;
    } else if (!isHeatingUp && alpha > 0) {
      alpha = g.heatUpDuration > 0 ? alpha - dt / g.heatUpDuration : 0.0f;
      isChanging = true;
    }
  }
}

}  // namespace game
