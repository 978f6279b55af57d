#pragma once
// Keeps a scrollbar's handle at size 0 every frame (whatever a scroll area sets), so the handle
// keeps its own fixed extent.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

class ScrollbarFixedSize : public Component {
public:
  static void Describe(TypeBuilder<ScrollbarFixedSize>& t) { t.Field("scrollbar", &ScrollbarFixedSize::scrollbar); }

  Ref<Scrollbar> scrollbar;

  void Update() override {
    if (Scrollbar* s = scrollbar.Get()) s->SetSize(0);
  }
};

}  // namespace engine
