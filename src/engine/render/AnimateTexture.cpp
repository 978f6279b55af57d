/*
 * Copies two numbers into a sprite's or line's texture offset in each LateUpdate.
 */
#include "engine/render/AnimateTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

bool AnimateTexture::SetTextureOffset(Renderer& r, Vec2 offset) {
  if (auto* s = dynamic_cast<SpriteRenderer*>(&r)) {
    s->textureOffset = offset;
    return true;
  }
  if (auto* l = dynamic_cast<LineRenderer*>(&r)) {
    l->textureOffset = offset;
    return true;
  }
  return false;
}

void AnimateTexture::LateUpdate() {
  // Searched again while the reference is empty, so a renderer added later is picked up. A sprite
  // wins over a line.
  if (!renderer) {
    if (auto* s = gameObject().GetComponent<SpriteRenderer>()) renderer = s;
    else if (auto* l = gameObject().GetComponent<LineRenderer>()) renderer = l;
  }
  Renderer* r = renderer.Get();
  if (r && SetTextureOffset(*r, {offsetX, offsetY})) return;
  // Also reached when `renderer` is of another type; the flag is not reset, so each component
  // warns once.
  if (!warned_) {
    warned_ = true;
    Log::Warning("AnimateTexture on {} has no sprite or line renderer to scroll", gameObject().Path());
  }
}

}  // namespace engine
