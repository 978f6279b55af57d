#pragma once
// What the game knows of the device screen: the drawable size in screen pixels (origin at the top
// left, y down, as SDL and scripts use them), the safe area, focus. The window (or the headless
// runner) keeps it current; everything else reads it. Process-wide, like the device itself.
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  // Safe area in screen pixels with a bottom-left origin (x, y of its lower-left corner), as phone
  // platforms report it; equals the whole screen on desktop.
  static Rect SafeArea() { return safeArea_; }
  static float Dpi() { return dpi_; }
  static bool HasFocus() { return focused_; }

  static void SetSize(int width, int height);  // also resets the safe area to the whole screen
  static void SetSafeArea(Rect area) { safeArea_ = area; }
  static void SetFocus(bool focused);

  // Raised when the window loses or regains focus (the game pauses on loss).
  static Event<bool>& OnFocusChanged();

private:
  static inline int width_ = 540;
  static inline int height_ = 960;
  static inline Rect safeArea_{0, 0, 540, 960};
  static inline float dpi_ = 160;
  static inline bool focused_ = true;
};

}  // namespace engine
