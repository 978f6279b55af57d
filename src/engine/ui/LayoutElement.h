#pragma once
// Overrides the size an interface object asks its layout for. A negative preferredHeight (or
// width) means "no preference of its own": the other layout elements of the object (a Text) answer.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {


class LayoutElement : public Component, public ILayoutElement {
public:
  static void Describe(TypeBuilder<LayoutElement>& t);

  float preferredWidth = -1;   // canvas units
  float preferredHeight = -1;  // canvas units

  float PreferredHeight() override;
  float PreferredWidth() override;
  int LayoutPriority() const override { return 1; }
};

}  // namespace engine
