/*
 * The death event only sets a flag; Update does the fading, so an alpha of 1 reaches 0 after about
 * one second.
 */
#include "game/enemies/OnDeathAlpha.h"

#include "engine/core/Runtime.h"

namespace game {

void OnDeathAlpha::Start() {
  if (SpaceObject* watched = spaceObject.Get())
    deathLink_ = watched->OnThisDestroyed.Subscribe([this] { isDecreasingAlpha = true; });
}

void OnDeathAlpha::Update() {
  if (!isDecreasingAlpha) return;
  if (engine::SpriteRenderer* s = spriteRenderer.Get()) s->color.a -= GetRuntime()->GetTime().DeltaTime();
}

}  // namespace game
