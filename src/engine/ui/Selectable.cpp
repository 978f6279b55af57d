/*
 * Turns the interactable flag, the canvas groups and the pointer events into one state and writes
 * its colour into the target graphic's tint. Pointer events only change the pressed flag; the
 * state is worked out afresh on each query, so the per-frame update also picks up changes that
 * raise no event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

SelectableState Selectable::State() const {
  // Disabled wins over pressed, because the pressed flag can still be set when a group turns the
  // control off mid-press.
  if (!IsInteractable()) return SelectableState::Disabled;
  return pressed_ ? SelectableState::Pressed : SelectableState::Normal;
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  Color c = colors.normalColor;
  switch (State()) {
    case SelectableState::Normal: break;
    case SelectableState::Pressed: c = colors.pressedColor; break;
    case SelectableState::Disabled: c = colors.disabledColor; break;
  }
  float m = colors.colorMultiplier;
  g->tint = {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::Awake() {
  if (!targetGraphic.WasSet()) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  if (Graphic* g = targetGraphic.Get()) g->tint = Color::White();
}

void Selectable::Update() { ApplyTint(); }

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

}  // namespace engine
