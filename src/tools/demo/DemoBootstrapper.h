#pragma once
// A demo part: when it starts it runs `shadowCaster`'s Init, the job a level's bootstrapper does
// in the game, so the demo's drop shadows appear. A marker without a sprite is logged as an error
// (the shadows made before it stay).
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ShadowCasterController.h"

namespace tools {

class DemoBootstrapper : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<DemoBootstrapper>& t) {
    t.Field("shadowCaster", &DemoBootstrapper::shadowCaster);
  }

  engine::Ref<engine::ShadowCasterController> shadowCaster;

  void Start() override;
};

}  // namespace tools
