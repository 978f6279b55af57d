/*
 * Links a rectangle's height to the preferred height of a layout element. Enabling only fetches
 * and remembers the element; the height changes when Resize is called, which reads the preferred
 * height afresh each time.
 */
#include "engine/ui/PreferredHeightFitter.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void PreferredHeightFitter::FetchLayoutElement() {
  // Cleared first, so that a throw below leaves no element from an earlier fetch behind.
  layoutElement_ = nullptr;
  layoutComponent_.Reset();
  GameObject* target = layoutElementGO.Get();
  if (!target) throw std::runtime_error(gameObject().Name() + " is empty!");
  ILayoutElement* e = FindLayoutElement(*target);
  if (!e) throw std::runtime_error(gameObject().Name() + " does not have ILayoutElement!");
  layoutElement_ = e;
  layoutComponent_ = dynamic_cast<Component*>(e);
}

bool PreferredHeightFitter::Resize() {
  // An unset rectangle falls back to the object's own.
  if (!rectTransform.Get() && gameObject().GetTransform()->IsRect())
    rectTransform = static_cast<RectTransform*>(gameObject().GetTransform());
  RectTransform* rt = rectTransform.Get();
  // The raw interface pointer cannot tell whether its component still exists, so the Ref is
  // checked before it is used.
  if (!rt || !layoutElement_ || !layoutComponent_.Get()) return false;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, layoutElement_->PreferredHeight() + additionalPixelExpansion);
  return true;
}

void PreferredHeightFitter::Reset() {
  Transform* t = gameObject().GetTransform();
  if (t->IsRect()) rectTransform = static_cast<RectTransform*>(t);
  else Log::Error("PreferredHeightFitter on {} has no RectTransform to resize", gameObject().Path());
}

void PreferredHeightFitter::OnEnable() {
  try {
    FetchLayoutElement();
  } catch (const std::exception& e) {
    Log::Error("{}", e.what());
  }
}

}  // namespace engine
