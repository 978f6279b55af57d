/*
 * Bounces one shared alpha value between two limits frame by frame and writes it to the listed
 * sprites, until StopAnimating restores full opacity.
 */
#include "game/combat/ShipFader.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void ShipFader::Describe(engine::TypeBuilder<ShipFader>& t) {
  t.Field("spritesToFade", &ShipFader::spritesToFade)
      .Field("minimumAlpha", &ShipFader::minimumAlpha, 0.0f, 1.0f)
      .Field("duration", &ShipFader::duration, 0.0f, 100.0f);
}

void ShipFader::Update() {
  if (!isAnimating) return;
  // alphaModifier is the direction, 1 or -1. At a duration of 1.5, a frame of 0.02 s moves the
  // alpha by 0.03.
  currentAlpha += alphaModifier * GetRuntime()->GetTime().DeltaTime() * duration;
  ApplyAlpha(currentAlpha);
  if (currentAlpha < minimumAlpha) alphaModifier = -alphaModifier;
  if (currentAlpha > 1.0f) alphaModifier = -alphaModifier;
}

void ShipFader::StopAnimating() {
  isAnimating = false;
  currentAlpha = 1.0f;
  ApplyAlpha(1.0f);
}

void ShipFader::ApplyAlpha(float alpha) {
  for (auto& ref : spritesToFade)
    if (engine::SpriteRenderer* r = ref.Get()) r->color.a = alpha;
}

}  // namespace game
