#pragma once
// Marks a sprite object that casts a drop shadow; the marker only says which sprite to copy. The
// shadow itself is made and moved by the scene's ShadowCasterController: by its Init for every
// marker already in the loaded scenes, and, for a marker that first becomes active after Init (a
// copy of a template made at run time), from this marker's Awake. For that the marker takes the
// controller from its scene's container when it is injected; without one it waits for an Init.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRef.h"

namespace engine {

class ShadowCasterController;

class DropShadow : public Component {
public:
  // The sprite of the SpriteRenderer on this object. Throws std::runtime_error
  // "NAME's sprite renderer is null!" (NAME: this object's name) when the object has none.
  const SpriteRef& GetSprite() const;

  void Inject(Injector& in) override;
  void Awake() override;

  // A shadow was made for this marker (by Init or on Awake). Not copied with the marker: a copy
  // gets its own.
  bool HasShadow() const { return hasShadow_; }

private:
  friend class ShadowCasterController;

  Ref<ShadowCasterController> caster_;
  bool hasShadow_ = false;
};

}  // namespace engine
