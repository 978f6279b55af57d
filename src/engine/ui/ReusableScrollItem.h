#pragma once
// A row of a ReusableScrollView: a component on the row object that shows one data item. The view
// creates rows from a template, calls Init() once, and Setup(item) each time the row is given
// (again) an item to show.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

template <class T>
class ReusableScrollItem : public Component {
public:
  // Caches the row's rectangle.
  void Init() {
    Transform* t = gameObject().GetTransform();
    rect_ = t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
  }
  RectTransform* ItemRect() const { return rect_; }

  virtual void Setup(const T& data) = 0;

private:
  RectTransform* rect_ = nullptr;  // the row's own transform: lives as long as the row
};

}  // namespace engine
