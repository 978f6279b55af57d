#pragma once
// Keyboard, controller and pointer state for one frame. The platform layer (SDL events) and the
// script runner feed it between frames; game code reads it during the frame. Screen positions are
// screen pixels with the origin at the top left.
//
// Axes "Horizontal" and "Vertical" are in [-1, 1]: arrow keys and WASD give -1/0/1 (smoothed like a
// keyboard axis: GetAxis moves towards the target at `kAxisSensitivity` per second, snapping to 0 when
// the direction reverses), a controller's left stick gives its value with a dead zone; the larger
// magnitude wins. GetAxisRaw is unsmoothed.
//
// Touches: every finger (and the left mouse button as finger 0 when mouse simulation is on) is a
// Touch with a phase: Began on its first frame, Moved when it moved since the last frame, else
// Stationary, Ended on the frame it lifted, Canceled when the system took it away.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key { Left, Right, Up, Down, Space, Escape, Return, A, D, S, W, F11, Backspace, Tab, P, Count };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, top-left origin
  Vec2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
  static constexpr float kAxisSensitivity = 3.0f;  // units per second towards the target value
  static constexpr float kStickDeadZone = 0.19f;

  // --- fed between frames ---
  void KeyDown(Key k);
  void KeyUp(Key k);
  void PointerDown(int fingerId, Vec2 screen);
  void PointerMove(int fingerId, Vec2 screen);
  void PointerUp(int fingerId, Vec2 screen);
  void PointerCancel(int fingerId);
  void SetStick(Vec2 value);      // controller left stick, each axis in [-1, 1]
  void TextInput(std::string_view utf8);
  void SetMouseSimulatesTouch(bool on) { mouseIsTouch_ = on; }
  bool MouseSimulatesTouch() const { return mouseIsTouch_; }

  // Called by the runtime at the start of each frame: applies what was fed since the last frame.
  void BeginFrame(float unscaledDt);

  // --- read during a frame ---
  bool GetKey(Key k) const;
  bool GetKeyDown(Key k) const;  // pressed this frame
  bool GetKeyUp(Key k) const;    // released this frame
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_[static_cast<size_t>(i)]; }
  const std::vector<Touch>& Touches() const { return touches_; }

  // The primary pointer (first finger or the mouse).
  bool PointerHeld() const { return pointerHeld_; }
  bool PointerPressedThisFrame() const { return pointerPressed_; }
  bool PointerReleasedThisFrame() const { return pointerReleased_; }
  Vec2 PointerPosition() const { return pointerPos_; }
  const std::string& TextThisFrame() const { return textFrame_; }

  static bool ParseKey(std::string_view name, Key& out);  // "Left", "Space", "A", ...

private:
  struct Finger {
    int id;
    Vec2 pos, lastPos;
    bool down, began, ended, canceled;
  };
  Finger* FindFinger(int id);

  std::array<bool, static_cast<size_t>(Key::Count)> keys_{}, keysPending_{};
  std::array<bool, static_cast<size_t>(Key::Count)> pressedPending_{}, releasedPending_{};
  std::array<bool, static_cast<size_t>(Key::Count)> pressedFrame_{}, releasedFrame_{};
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  Vec2 stick_;
  float axisH_ = 0, axisV_ = 0;
  bool pointerHeld_ = false, pointerPressed_ = false, pointerReleased_ = false;
  Vec2 pointerPos_;
  bool mouseIsTouch_ = true;
  std::string textPending_, textFrame_;
};

}  // namespace engine
