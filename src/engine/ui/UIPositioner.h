#pragma once
// Holds the top and bottom interface rectangles of a screen for the code that lays them out; it
// does nothing itself.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UIPositioner : public Component {
public:
  static void Describe(TypeBuilder<UIPositioner>& t) {
    t.Field("topUI", &UIPositioner::topUI).Field("bottomUI", &UIPositioner::bottomUI);
  }

  Ref<RectTransform> topUI;
  Ref<RectTransform> bottomUI;
};

}  // namespace engine
