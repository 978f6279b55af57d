/*
 * Polls the shield controller each frame and maps its remaining time to the renderer's visibility,
 * alpha and sprite. Nothing is pushed to it, so an activation or expiry shows at its next Update.
 * The full duration comes from its own injected settings.
 */
#include "game/combat/ShieldGraphics.h"

#include <algorithm>

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/ShieldController.h"

namespace game {

void ShieldGraphics::Describe(engine::TypeBuilder<ShieldGraphics>& t) {
  t.Field("spriteRenderer", &ShieldGraphics::spriteRenderer)
      .Field("shieldGraphics", &ShieldGraphics::shieldGraphics)
      .Field("brokenShieldGraphics", &ShieldGraphics::brokenShieldGraphics);
}

void ShieldGraphics::Inject(engine::Injector& in) {
  in.Get(shieldController);
  in.Get(shieldSettings);
}

void ShieldGraphics::Start() {
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->SetEnabled(false);
}

void ShieldGraphics::Update() {
  engine::SpriteRenderer* r = spriteRenderer.Get();
  if (!r) return;
  const int duration = shieldSettings ? shieldSettings->Duration() : 0;
  // Turning away a duration of 0 or less here keeps the alpha calculation from dividing by zero.
  if (!shieldController || !shieldController->IsShieldActive() || duration <= 0) {
    r->SetEnabled(false);
    return;
  }
  const float remaining = shieldController->RemainingDuration();
  // Of a 10 s shield, 8 s left gives 1.1, clamped to 1, and 2 s left gives 0.5.
  const float alpha = remaining / static_cast<float>(duration) + kAlphaFloor;
  r->color = engine::Color{1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)};
  const engine::SpriteRef& wanted = remaining < kBrokenBelow ? brokenShieldGraphics : shieldGraphics;
  if (r->sprite.Name() != wanted.Name()) r->sprite = wanted;  // no copy per frame
  r->SetEnabled(true);
}

}  // namespace game
