#pragma once
// Gears a cog to a bone of an animated rig: the cog turns against the bone's rotation since start,
// multiplied by `ratio`. The bone's turn is taken in (-180, 180], so a bone swinging through 180
// degrees does not make the cog jump a whole turn the other way.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class CogAnchor : public engine::Component {
public:
  engine::Ref<engine::Transform> bone;
  engine::Ref<engine::Transform> cog;
  float ratio = 0;  // cog degrees per bone degree, 0..5

  // Run-time, local z angles kept at start (degrees).
  float boneStartRotation = 0;
  float cogStartRotation = 0;

  static void Describe(engine::TypeBuilder<CogAnchor>& t) {
    t.Field("bone", &CogAnchor::bone).Field("cog", &CogAnchor::cog).Field("ratio", &CogAnchor::ratio, 0.0f, 5.0f);
  }

  void Start() override;
  void Update() override;
};

}  // namespace game
