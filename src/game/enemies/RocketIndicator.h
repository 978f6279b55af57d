#pragma once
// The warning shown where a rocket will come in: each time its object becomes active it shows its
// sprite for `delay` seconds of game time and hides it again; the object itself stays active.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class RocketIndicator : public engine::Component {
public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  float delay = 0;  // s

  static void Describe(engine::TypeBuilder<RocketIndicator>& t) {
    t.Field("spriteRenderer", &RocketIndicator::spriteRenderer).Field("delay", &RocketIndicator::delay);
  }

  void OnEnable() override;

private:
  engine::Task ShowAsync();
};

}  // namespace game
