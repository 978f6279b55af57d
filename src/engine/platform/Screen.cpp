/*
 * Updates the shared screen state, keeping both sizes at 1 or more and raising the focus event on
 * real changes only.
 */
#include "engine/platform/Screen.h"

namespace engine {

void Screen::SetSize(int width, int height) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  safeArea_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

void Screen::SetFocus(bool focused) {
  if (focused_ == focused) return;
  // Stored before the event, so handlers that call HasFocus see the new value.
  focused_ = focused;
  OnFocusChanged().Raise(focused);
}

Event<bool>& Screen::OnFocusChanged() {
  static Event<bool> e;
  return e;
}

}  // namespace engine
