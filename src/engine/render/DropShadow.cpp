/*
 * Reads the sprite to shadow from the object's SpriteRenderer and announces the marker to the
 * shadow controller. Inject must run before Awake, because Awake registers only through the
 * controller stored there.
 */
#include "engine/render/DropShadow.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "engine/render/ShadowCasterController.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

const SpriteRef& DropShadow::GetSprite() const {
  const SpriteRenderer* r = gameObject().GetComponent<SpriteRenderer>();
  if (!r) throw std::runtime_error(gameObject().Name() + "'s sprite renderer is null!");
  return r->sprite;
}

void DropShadow::Inject(Injector& in) {
  // Starts null, so caster_ ends up empty when TryGet leaves it unset.
  ShadowCasterController* caster = nullptr;
  in.TryGet(caster);
  caster_ = caster;
}

void DropShadow::Awake() {
  if (ShadowCasterController* caster = caster_.Get()) caster->AddLateShadow(*this);
}

}  // namespace engine
