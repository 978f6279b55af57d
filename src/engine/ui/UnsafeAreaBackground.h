#pragma once
// Covers the band above the safe area (a notch's strip) each time its object becomes active:
// anchors from (0, safe-area top) to (1, 1).
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UnsafeAreaBackground : public Component {
public:
  static void Describe(TypeBuilder<UnsafeAreaBackground>& t) {
    t.Field("rectTransform", &UnsafeAreaBackground::rectTransform);
  }

  Ref<RectTransform> rectTransform;  // the object's own when not set

  void OnEnable() override;
};

}  // namespace engine
