/*
 * Supplies what drawable elements share: access to their rectangle, the tinted colour and a
 * rectangular hit test. An object without a RectTransform is reported on Awake and can never be
 * hit by this test.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
  // The IsRect check is what makes the static_cast valid.
  Transform* t = gameObject().GetTransform();
  return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
}

// Alpha multiplies as well: 0.5 with a tint of 0.5 gives 0.25.
Color Graphic::DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

bool Graphic::HitTest(Vec2 screen) const {
  RectTransform* rt = GetRectTransform();
  return rt && rt->ContainsScreenPoint(screen);
}

void Graphic::Awake() {
  if (!GetRectTransform())
    Log::Error("{} on {} needs a RectTransform to be drawn; add one to the object first",
               TypeName().empty() ? "A graphic" : TypeName(), gameObject().Path());
}

void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
