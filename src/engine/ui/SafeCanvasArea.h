#pragma once
// Fits an interface rectangle into the screen's safe area each time its object becomes active:
// anchors from SafeAreaUtils, the vertical offsets zeroed (the horizontal ones are kept). When any
// anchor coordinate lies outside [0, 1] the rectangle is left as it is.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class SafeCanvasArea : public Component {
public:
  static void Describe(TypeBuilder<SafeCanvasArea>& t) { t.Field("rectTransform", &SafeCanvasArea::rectTransform); }

  Ref<RectTransform> rectTransform;  // the object's own when not set

  // Applies the safe area now; false when the anchors were out of range (nothing changed).
  bool Apply();
  void OnEnable() override;
};

}  // namespace engine
