/*
 * Looks up the sprite renderer on its own object once; without one, defaultSizeX stays 0 and
 * Renderer() returns null.
 */
#include "game/bosses/BossBackgroundLayerPart.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void BossBackgroundLayerPart::Start() {
  engine::SpriteRenderer* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  spriteRenderer = renderer;
  if (renderer != nullptr) defaultSizeX = renderer->size.x;
}

}  // namespace game
