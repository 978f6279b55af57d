#pragma once
// Components that follow a pointer once it moved past the drag threshold after a press (scroll
// areas, sliders). The nearest object from the hit upwards with one gets the drag; a drag cancels
// the click of that press.
namespace engine {

struct PointerEventData;

class IDragHandler {
public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace engine
