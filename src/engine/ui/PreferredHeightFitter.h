#pragma once
// Makes a rectangle as tall as another object's content wants (its layout element's preferred
// height, e.g. a wrapped Text) plus `additionalPixelExpansion`; the width stays.
//
// When its object becomes active it fetches the layout element of `layoutElementGO`. An unset
// object or one without an ILayoutElement is a set-up fault: FetchLayoutElement throws
// "NAME is empty!" / "NAME does not have ILayoutElement!" (NAME: this object's name); becoming active
// logs that message as an error and leaves the fitter without an element (Resize then does
// nothing).
#include <string>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class PreferredHeightFitter : public Component {
public:
  static void Describe(TypeBuilder<PreferredHeightFitter>& t) {
    t.Field("rectTransform", &PreferredHeightFitter::rectTransform)
        .Field("layoutElementGO", &PreferredHeightFitter::layoutElementGO)
        .Field("additionalPixelExpansion", &PreferredHeightFitter::additionalPixelExpansion, 0.0f, 200.0f);
  }

  Ref<RectTransform> rectTransform;
  Ref<GameObject> layoutElementGO;
  float additionalPixelExpansion = 0;  // canvas units

  // Throws std::runtime_error with the messages above.
  void FetchLayoutElement();
  // Height = preferred height + expansion. False when there is no layout element or rectangle.
  bool Resize();
  // Takes the rectangle of its own object; logs an error when the object has none.
  void Reset();

  void OnEnable() override;

private:
  ILayoutElement* layoutElement_ = nullptr;
  Ref<Component> layoutComponent_;  // liveness of layoutElement_
};

}  // namespace engine
