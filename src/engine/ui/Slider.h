#pragma once
// A value between minValue and maxValue chosen by pressing or dragging along the control.
// `wholeNumbers` rounds every value to an integer. OnValueChanged is raised with the new value each
// time it changes (not for SetValueWithoutNotify, nor for a value that stays the same after
// clamping and rounding). The fill rectangle spans from the start to the value, the handle sits at
// the value; a press or drag maps the pointer onto the handle's parent rectangle (else the fill's,
// else the slider's own).
#include <array>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
  static void Describe(TypeBuilder<Slider>& t) {
    t.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_);
  }

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;

  Event<float> OnValueChanged;

  // The value clamped to the current range (and rounded with wholeNumbers).
  float Value() const { return Validate(value_); }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float n);
  float Validate(float v) const;

  void OnEnable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FollowPointer(const PointerEventData& e);

  float value_ = 0;
  float shownNormalized_ = -1;
};

template <>
struct EnumNames<SliderDirection> {
  static constexpr std::array<std::string_view, 4> names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

}  // namespace engine
