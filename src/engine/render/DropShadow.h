#pragma once
// Marks a sprite object that casts a drop shadow. The shadow itself is made and moved by the
// scene's ShadowCasterController when its Init runs; the marker only says which sprite to copy.
#include "engine/core/Component.h"
#include "engine/render/SpriteRef.h"

namespace engine {

class DropShadow : public Component {
public:
  // The sprite of the SpriteRenderer on this object. Throws std::runtime_error
  // "NAME's sprite renderer is null!" (NAME: this object's name) when the object has none.
  const SpriteRef& GetSprite() const;
};

}  // namespace engine
