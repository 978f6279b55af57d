/*
 * Turns the frame's touches into callbacks on game objects. Process first lays out the canvases,
 * then gives each touch a PointerState slot, which carries the press receiver and drag receiver
 * from Press through Move to Release. Hit tests walk the canvas trees afresh on every query, and
 * Deliver is the one place where callbacks run. Since a callback may destroy objects or change the
 * selection, receivers are held as Ref and read again after each delivery. Typed text goes to the
 * selected field last.
 */
#include "engine/ui/EventSystem.h"

#include <exception>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<std::pair<const Runtime*, EventSystem*>>& Installed() {
  static std::vector<std::pair<const Runtime*, EventSystem*>> table;
  return table;
}

// An interface counts only through a component that is enabled and alive, so disabling an object's
// sole handler lets NearestWith go on to its parents.
template <class I>
bool HasEnabled(const GameObject& o) {
  for (const auto& c : o.Components())
    if (c->Enabled() && c->Alive() && dynamic_cast<I*>(c.get())) return true;
  return false;
}

template <class I>
GameObject* NearestWith(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->Parent())
    if (HasEnabled<I>(*o)) return o;
  return nullptr;
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime, Input& input) : runtime_(runtime), input_(input) {
  pointers_.reserve(10);
  canvases_.reserve(16);
  Installed().emplace_back(&runtime_, this);
  runtime_.AddSystem(this);
}

// Both registrations made by the constructor are undone here; a table entry left behind would make
// Find return a dangling pointer.
EventSystem::~EventSystem() {
  runtime_.RemoveSystem(this);
  std::erase_if(Installed(), [this](const auto& p) { return p.second == this; });
}

EventSystem* EventSystem::Find(const Runtime* runtime) {
  for (auto& [rt, es] : Installed())
    if (rt == runtime) return es;
  return nullptr;
}

Vec2 EventSystem::ScreenToWorld(Vec2 screen) const {
  if (screenToWorld_) return screenToWorld_(screen);
  if (Camera* cam = Camera::Main(&runtime_)) return cam->ScreenToWorldPoint(screen);
  return screen;
}

// Runs before any touch is handled, so that hit tests use rectangles matching the current screen
// size.
void EventSystem::RefreshCanvases() {
  Canvas::RootCanvases(&runtime_, canvases_);
  for (Canvas* c : canvases_) c->RefreshLayout();
}

// Depth-first search in reverse drawing order: the last child first, the object's own graphics
// after all its children. An inactive object or an enabled group with blocksRaycasts off ends the
// search for its whole subtree.
GameObject* EventSystem::HitTree(GameObject* object, Vec2 screen) {
  if (!object->ActiveInHierarchy()) return nullptr;
  if (auto* g = object->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->blocksRaycasts) return nullptr;
  // The mask cuts off only the children; the object's own graphics are still tested below. An
  // enabled mask on an object without a rectangle clips all its children.
  bool clipped = false;
  if (auto* m = object->GetComponent<RectMask2D>(); m && m->Enabled()) {
    Transform* t = object->GetTransform();
    clipped = !(t->IsRect() && static_cast<RectTransform*>(t)->ContainsScreenPoint(screen));
  }
  if (!clipped) {
    // Counts down with an unsigned index: the test compares before decrementing, so zero children
    // means no pass and index 0 is still visited.
    for (size_t i = object->ChildCount(); i-- > 0;)
      if (GameObject* hit = HitTree(object->Child(i), screen)) return hit;
  }
  for (const auto& c : object->Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->IsActiveAndEnabled() && g->raycastTarget && g->HitTest(screen)) return object;
  }
  return nullptr;
}

GameObject* EventSystem::RaycastInterface(Vec2 screen) {
  // The list is fetched again for each query because an earlier callback may have enabled,
  // disabled or destroyed a canvas. It is sorted lowest first, hence the backward loop.
  Canvas::RootCanvases(&runtime_, canvases_);
  for (size_t i = canvases_.size(); i-- > 0;)
    if (GameObject* hit = HitTree(&canvases_[i]->gameObject(), screen)) return hit;
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject() { return RaycastInterface(input_.PointerPosition()) != nullptr; }

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  for (const Touch& t : input_.Touches())
    if (t.fingerId == pointerId) return RaycastInterface(t.position) != nullptr;
  return false;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = selected_.Get();
  if (old == object) return;
  // The new selection is stored before any callback runs, so OnDeselect already sees it. If
  // OnDeselect selects something else, that nested call has delivered its own OnSelect, and the
  // check below keeps this one from sending a second, outdated one.
  selected_ = object;
  PointerEventData none;
  none.eventSystem = this;
  if (old) Deliver(old, Call::Deselect, none);
  if (object && selected_.Get() == object) Deliver(object, Call::Select, none);
}

// The pointer callbacks are members of Component and need no cast, so a hit object without an
// IPointerHandler can still receive them. Drag and selection callbacks reach only components that
// implement the matching interface.
void EventSystem::Deliver(GameObject* target, Call call, PointerEventData& data) {
  Ref<GameObject> keep(target);
  auto& comps = target->Components();
  // Index loop with a liveness check: a callback may add components or destroy the object.
  for (size_t i = 0; i < comps.size() && keep.Get(); ++i) {
    Component* c = comps[i].get();
    if (!c->IsActiveAndEnabled()) continue;
    try {
      switch (call) {
        case Call::Down: c->OnPointerDown(data); break;
        case Call::Up: c->OnPointerUp(data); break;
        case Call::Click: c->OnPointerClick(data); break;
        case Call::BeginDrag:
        case Call::Drag:
        case Call::EndDrag:
          if (auto* d = dynamic_cast<IDragHandler*>(c)) {
            if (call == Call::BeginDrag) d->OnBeginDrag(data);
            else if (call == Call::Drag) d->OnDrag(data);
            else d->OnEndDrag(data);
          }
          break;
        case Call::Select:
        case Call::Deselect:
          if (auto* s = dynamic_cast<ISelectHandler*>(c)) {
            if (call == Call::Select) s->OnSelect();
            else s->OnDeselect();
          }
          break;
      }
    } catch (const std::exception& e) {
      Log::Error("A pointer callback of {} on {} failed: {}", c->TypeName().empty() ? "a component" : c->TypeName(),
                 target->Path(), e.what());
    }
  }
}

// Looks for the finger's own slot, then a free one (id -1), and grows the list last. The returned
// reference holds only until the list grows; the ten places reserved in the constructor put that
// off until an eleventh slot is needed.
EventSystem::PointerState& EventSystem::StateFor(int fingerId) {
  for (PointerState& s : pointers_)
    if (s.id == fingerId) return s;
  for (PointerState& s : pointers_) {
    if (s.id == -1) {
      s = PointerState{};
      s.id = fingerId;
      return s;
    }
  }
  pointers_.push_back(PointerState{});
  pointers_.back().id = fingerId;
  return pointers_.back();
}

void EventSystem::Press(PointerState& s) {
  PointerEventData& d = s.data;
  d.pressPosition = d.position;
  d.eligibleForClick = true;
  d.dragging = false;
  s.active = true;
  // The click receiver and the drag receiver are looked up separately from the same hit, so a
  // button inside a draggable list can take the press while the list takes the drag.
  if (GameObject* hit = RaycastInterface(d.position)) {
    GameObject* target = NearestWith<IPointerHandler>(hit);
    if (!target) target = hit;
    s.press = target;
    s.pressUi = true;
    s.drag = NearestWith<IDragHandler>(hit);
    d.hitObject = hit;
    d.pointerPress = target;
    d.overInterface = true;
    // Changing the selection runs callbacks that may destroy the target, so it is checked again
    // before OnPointerDown.
    Ref<GameObject> keep(target);
    SetSelectedGameObject(target);
    if (keep.Get()) Deliver(target, Call::Down, d);
    return;
  }
  // A press outside the interface clears the selection, whether or not the world picker finds an
  // object.
  SetSelectedGameObject(nullptr);
  GameObject* world = worldPicker_ ? worldPicker_(d.worldPosition) : nullptr;
  s.press = world;
  s.pressUi = false;
  s.drag = nullptr;
  d.hitObject = world;
  d.pointerPress = world;
  d.overInterface = false;
  if (world) Deliver(world, Call::Down, d);
}

void EventSystem::Move(PointerState& s) {
  if (!s.active) return;
  PointerEventData& d = s.data;
  GameObject* drag = s.drag.Get();
  if (!drag) return;
  // The distance is measured from the press point, not from the last frame: a press at (100, 100)
  // that reaches (106, 108) has moved exactly 10 and starts the drag. Once dragging is set, moving
  // back does not end it.
  if (!d.dragging && Vec2::Distance(d.position, d.pressPosition) >= kDragThreshold) {
    d.dragging = true;
    d.eligibleForClick = false;
    d.pointerPress = s.press.Get();
    Deliver(drag, Call::BeginDrag, d);
    // OnBeginDrag may have destroyed the receiver, so it is read again. If it is still there and
    // the pointer moved this frame, OnDrag follows in the same call.
    drag = s.drag.Get();
  }
  if (d.dragging && drag && d.delta.SqrMagnitude() > 0) Deliver(drag, Call::Drag, d);
}

void EventSystem::Release(PointerState& s, bool allowClick) {
  if (!s.active) return;
  PointerEventData& d = s.data;
  GameObject* target = s.press.Get();
  d.pointerPress = target;
  if (target) Deliver(target, Call::Up, d);
  // OnPointerUp may have destroyed the receiver; a null target here means no click.
  target = s.press.Get();
  if (allowClick && d.eligibleForClick && target) {
    GameObject* now = nullptr;
    if (s.pressUi) {
      if (GameObject* hit = RaycastInterface(d.position)) {
        // Receivers are compared, not hit graphics, so pressing a button's label and releasing on
        // its background still clicks. The lookup must therefore follow the same rule as in Press.
        now = NearestWith<IPointerHandler>(hit);
        if (!now) now = hit;
        d.hitObject = hit;
      }
    } else if (worldPicker_) {
      now = worldPicker_(d.worldPosition);
      d.hitObject = now;
    }
    if (now == target) Deliver(target, Call::Click, d);
  }
  // Reached for cancelled touches as well, so each begun drag whose receiver still exists gets its
  // OnEndDrag.
  if (d.dragging)
    if (GameObject* drag = s.drag.Get()) Deliver(drag, Call::EndDrag, d);
  // Resetting the state puts the id back to -1, which frees the slot for another finger.
  s = PointerState{};
}

void EventSystem::Process() {
  RefreshCanvases();
  for (const Touch& t : input_.Touches()) {
    PointerState& s = StateFor(t.fingerId);
    PointerEventData& d = s.data;
    d.pointerId = t.fingerId;
    d.position = t.position;
    d.delta = t.deltaPosition;
    d.worldPosition = ScreenToWorld(t.position);
    d.eventSystem = this;
    switch (t.phase) {
      case TouchPhase::Began:
        Press(s);
        break;
      case TouchPhase::Moved:
        Move(s);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
        if (!s.active) Press(s);  // down and up between two frames: still a tap
        // A last movement can still start or continue a drag, and thereby cancel the click, before
        // the release is handled. After a press made just above, the distance is 0 and nothing
        // happens.
        Move(s);
        Release(s, true);
        break;
      case TouchPhase::Canceled:
        Release(s, false);
        // Release returns early when no press was in progress, so the slot is freed here for that
        // case too.
        s = PointerState{};
        break;
    }
  }
  // Read after the touches, so a field that gained selection and focus from this frame's press
  // already gets this frame's text.
  if (GameObject* sel = selected_.Get()) {
    if (auto* field = sel->GetComponent<InputField>(); field && field->IsFocused())
      field->ProcessTyping(input_.TextThisFrame(), input_.GetKeyDown(Key::Backspace), input_.GetKeyDown(Key::Return));
  }
}

}  // namespace engine
