#pragma once
// One pointer's event as the EventSystem delivers it (OnPointerDown/Up/Click, the drag callbacks).
// The object pointers are valid during the call only; keep a Ref for anything held longer.
#include "engine/core/Math.h"

namespace engine {

class EventSystem;
class GameObject;

struct PointerEventData {
  int pointerId = 0;              // Input's finger id (the mouse is finger 0)
  Vec2 position;                  // screen pixels, top-left origin
  Vec2 pressPosition;             // where the press began
  Vec2 delta;                     // movement since the last frame, screen pixels
  Vec2 worldPosition;             // `position` through the screen-to-world mapping
  GameObject* pointerPress = nullptr;  // the object that took the press
  GameObject* hitObject = nullptr;     // the object under the pointer for this event
  bool overInterface = false;     // the press went to an interface element (not the world)
  bool dragging = false;
  bool eligibleForClick = true;   // false once a drag began
  EventSystem* eventSystem = nullptr;
};

}  // namespace engine
