#pragma once
// The scene's pair of materials for hit flashes: `targetMaterial` is what a hit object's renderers
// wear for the flash, `defaultMaterial` what they go back to afterwards (the shared normal one, not
// each renderer's former material). One holder sits in the game scene and is handed out by
// injection; objects that were not injected simply do not flash.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/render/MaterialRef.h"

namespace engine {

class MaterialHolder : public Component {
public:
  MaterialRef targetMaterial = Material::HitFlash();
  MaterialRef defaultMaterial = Material::Default();

  static void Describe(TypeBuilder<MaterialHolder>& t);
};

}  // namespace engine
