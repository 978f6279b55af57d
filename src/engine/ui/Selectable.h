#pragma once
// Base of the interactive interface controls (Button, Slider, InputField): the interactable flag,
// the pressed state and the colour tint of `targetGraphic` (the Graphic on the same object when not
// set). A control is interactable when its flag is on and no CanvasGroup above says otherwise; the
// tint follows the state every frame: disabled, pressed (a pointer went down on it and is still
// down) or normal.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {

enum class SelectableState { Normal, Pressed, Disabled };

class Selectable : public Component, public IPointerHandler {
public:
  static void Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("colors", &Selectable::colors);
  }

  bool interactable = true;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  bool IsInteractable() const;
  SelectableState State() const;
  bool IsPressed() const { return pressed_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

protected:
  void ApplyTint();

private:
  bool pressed_ = false;
};

}  // namespace engine
