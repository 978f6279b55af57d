#pragma once
// Fades a sprite out after a space object's destruction: from the death on, the sprite's alpha
// drops by the frame time every frame (1 per second of game time). There is no lower bound and no end; the alpha
// simply keeps falling below 0.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/SpaceObject.h"

namespace game {

class OnDeathAlpha : public engine::Component {
public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<SpaceObject> spaceObject;
  bool isDecreasingAlpha = false;  // run-time

  static void Describe(engine::TypeBuilder<OnDeathAlpha>& t) {
    t.Field("spriteRenderer", &OnDeathAlpha::spriteRenderer).Field("spaceObject", &OnDeathAlpha::spaceObject);
  }

  void Start() override;
  void Update() override;

private:
  engine::Subscription deathLink_;
};

}  // namespace game
