#pragma once
// A scroll position indicator: `handleRect` covers `size` (0..1) of the bar, placed by `value`
// (0..1) along it; a size of 0 leaves the handle at its own extent (its size delta) only.
// Vertical bars run bottom to top, horizontal ones left to right.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Scrollbar : public Component {
public:
  static void Describe(TypeBuilder<Scrollbar>& t) {
    t.Field("handleRect", &Scrollbar::handleRect)
        .Field("vertical", &Scrollbar::vertical)
        .Field("value", &Scrollbar::value_, 0.0f, 1.0f)
        .Field("size", &Scrollbar::size_, 0.0f, 1.0f);
  }

  Ref<RectTransform> handleRect;
  bool vertical = true;

  float Value() const { return value_; }
  void SetValue(float v);
  float Size() const { return size_; }
  void SetSize(float s);

  void OnEnable() override;

private:
  void UpdateHandle();
  float value_ = 0;
  float size_ = 0.2f;
};

}  // namespace engine
