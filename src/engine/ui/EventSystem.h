#pragma once
// Routes pointers to the interface first and to the world second.
//
// Each frame (BeginFrame, so after the input system has read the frame's events: add the event
// system after it) every touch of Input is processed in finger order:
//   press    the root canvases are hit-tested from the top (highest sorting order, then the latest
//            enabled) and inside each from the last-drawn graphic back (later siblings and children
//            before their parents): the first active, enabled raycastTarget graphic whose rectangle
//            holds the point, not under a CanvasGroup with blocksRaycasts off nor outside a
//            RectMask2D, is hit. OnPointerDown goes to the nearest object from the hit upwards with
//            an IPointerHandler component (else the hit object). A hit with no handler still
//            consumes the press: a full-screen raycast-target image blocks the world.
//            Nothing hit in the interface: the world picker (SetWorldPicker) is asked with the
//            pointer's world position and the object it returns gets OnPointerDown.
//   move     past kDragThreshold pixels from the press, the nearest IDragHandler from the hit
//            upwards begins a drag (which cancels the click); OnDrag follows each movement.
//   release  OnPointerUp to the object that took the press; OnPointerClick too when the pointer is
//            released over the same receiver and no drag began; OnEndDrag ends a drag.
//   cancel   OnPointerUp and OnEndDrag, never a click.
// Every active and enabled component of the receiving object gets the callback; an exception in one
// is logged and does not stop the others. A press also moves the selection (ISelectHandler): the
// interface receiver becomes selected, anything else deselects. The selected InputField gets the
// frame's typed text.
//
// Constructing an EventSystem installs it in its runtime as a RuntimeSystem and in a process-wide
// table keyed by runtime (Find); destroy it before the runtime and the Input it reads.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class GameObject;
class Input;

class EventSystem final : public RuntimeSystem {
public:
  static constexpr float kDragThreshold = 10;  // screen pixels

  EventSystem(Runtime& runtime, Input& input);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem* Find(const Runtime* runtime);

  Runtime& GetRuntime() const { return runtime_; }
  Input& GetInput() const { return input_; }

  // Gets the world position of a press that no interface element took and returns the object it
  // lands on (or nullptr).
  void SetWorldPicker(std::function<GameObject*(Vec2 world)> picker) { worldPicker_ = std::move(picker); }
  // Screen pixels to world units for the picker; by default through the runtime's main camera
  // (identity without one).
  void SetScreenToWorld(std::function<Vec2(Vec2 screen)> toWorld) { screenToWorld_ = std::move(toWorld); }
  Vec2 ScreenToWorld(Vec2 screen) const;

  void BeginFrame() override { Process(); }
  // One frame of pointer routing (BeginFrame calls it).
  void Process();

  // The graphic's object the interface hit test finds at `screen`, or nullptr.
  GameObject* RaycastInterface(Vec2 screen);
  // True when the primary pointer's position is over an interface raycast target.
  bool IsPointerOverGameObject();
  // The same for one finger; false for a finger that is not down.
  bool IsPointerOverGameObject(int pointerId);

  GameObject* SelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* object);

private:
  struct PointerState {
    int id = -1;
    Ref<GameObject> press;
    Ref<GameObject> drag;
    bool pressUi = false;
    bool active = false;  // a press is in progress
    PointerEventData data;
  };
  PointerState& StateFor(int fingerId);
  void Press(PointerState& s);
  void Move(PointerState& s);
  void Release(PointerState& s, bool allowClick);
  void RefreshCanvases();
  GameObject* HitTree(GameObject* object, Vec2 screen);

  enum class Call { Down, Up, Click, BeginDrag, Drag, EndDrag, Select, Deselect };
  void Deliver(GameObject* target, Call call, PointerEventData& data);

  Runtime& runtime_;
  Input& input_;
  std::function<GameObject*(Vec2)> worldPicker_;
  std::function<Vec2(Vec2)> screenToWorld_;
  std::vector<PointerState> pointers_;
  std::vector<Canvas*> canvases_;
  Ref<GameObject> selected_;
};

}  // namespace engine
