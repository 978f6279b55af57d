/*
 * Animates the backdrop sprites every frame. Start subscribes to the boss signal, whose handler
 * only sets isBossActive. Update reads that flag to run the clock and pulse the widths, while the
 * heights grow with or without it.
 */
#include "game/bosses/BossBackgroundController.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/BossBackgroundLayer.h"
#include "game/bosses/BossBackgroundLayerPart.h"
#include "game/core/BossActivatedSignal.h"

namespace game {

void BossBackgroundController::Describe(engine::TypeBuilder<BossBackgroundController>& t) {
  t.Field("layers", &BossBackgroundController::layers);
}

void BossBackgroundController::Inject(engine::Injector& in) { in.TryGet(signalBus); }

void BossBackgroundController::Start() {
  if (signalBus != nullptr)
    bossActivated_ = signalBus->Subscribe<BossActivatedSignal>(
        [this](const BossActivatedSignal&) { isBossActive = true; });
}

void BossBackgroundController::OnDestroy() { bossActivated_.Reset(); }

void BossBackgroundController::Update() {
  const float dt = GetRuntime()->GetTime().DeltaTime();
  if (isBossActive) time += dt;
  for (const auto& layerRef : layers) {
    const BossBackgroundLayer* layer = layerRef.Get();
    if (layer == nullptr) continue;
    const float grow = layer->verticalSpeed * dt;
    // With delay 1, stretchModifier 0.5 and time 2.57, sin(1.57) is about 1, so the width is the
    // default plus 0.5. Until the delay has passed, max holds the sine at 0.
    const float stretch =
        isBossActive ? std::sin(std::max(0.0f, time - layer->delay)) * layer->stretchModifier : 0.0f;
    for (const auto& partRef : layer->layers) {
      const BossBackgroundLayerPart* part = partRef.Get();
      // A part whose Start has not yet stored a renderer is skipped.
      engine::SpriteRenderer* sprite = part != nullptr ? part->Renderer() : nullptr;
      if (sprite == nullptr) continue;
      // Height builds on its last value, but width is set afresh from the stored default, so the
      // pulse does not drift.
      sprite->size.y += grow;
      if (isBossActive) sprite->size.x = part->defaultSizeX + stretch;
    }
  }
}

}  // namespace game
