#include "engine/render/DropShadow.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

const SpriteRef& DropShadow::GetSprite() const {
  const SpriteRenderer* r = gameObject().GetComponent<SpriteRenderer>();
  if (!r) throw std::runtime_error(gameObject().Name() + "'s sprite renderer is null!");
  return r->sprite;
}

}  // namespace engine
