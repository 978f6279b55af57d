#pragma once
// Base of everything a canvas draws (Image, Text). A graphic draws in its object's rectangle with
// `color` multiplied by `tint` (set by a Selectable's colour transition, not saved) and by the
// alpha of the canvas groups above it. With `raycastTarget` it also catches pointers: the event
// system hits the topmost raycast target under the pointer, so a full-screen Image with it on
// blocks everything below, the world included.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
struct UiDrawContext;

class Graphic : public Component {
public:
  static void Describe(TypeBuilder<Graphic>& t);

  Color color = Color::White();
  bool raycastTarget = true;
  Color tint = Color::White();

  RectTransform* GetRectTransform() const;
  // The colour drawn before canvas-group alpha: color × tint.
  Color DrawColor() const;
  void SetAlpha(float a) { color.a = a; }

  // True when a pointer at `screen` (top-left pixels) hits this graphic by its own rules (its
  // rectangle); visibility, canvas groups and masks are checked by the event system.
  virtual bool HitTest(Vec2 screen) const;

  // Called by the canvas renderer for each active and enabled graphic, in hierarchy order.
  virtual void Draw(UiDrawContext& ctx) = 0;

  void Awake() override;
};

}  // namespace engine
