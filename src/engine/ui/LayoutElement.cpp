/*
 * Answers layout queries with the component's own setting when it is zero or more, and otherwise
 * passes the question to another enabled layout element on the same object.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// The best answer of the object's other layout elements, or -1.
template <class Get>
float FromOthers(const LayoutElement& self, Get get) {
  for (const auto& c : self.gameObject().Components()) {
    // Other LayoutElements are skipped as well as this one: two without a preference would
    // otherwise ask each other without end.
    if (c.get() == &self || !c->Enabled() || dynamic_cast<LayoutElement*>(c.get())) continue;
    if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) return get(*e);
  }
  return -1;
}
}  // namespace

float LayoutElement::PreferredHeight() {
  if (preferredHeight >= 0) return preferredHeight;
  return FromOthers(*this, [](ILayoutElement& e) { return e.PreferredHeight(); });
}

float LayoutElement::PreferredWidth() {
  if (preferredWidth >= 0) return preferredWidth;
  return FromOthers(*this, [](ILayoutElement& e) { return e.PreferredWidth(); });
}

void LayoutElement::Describe(TypeBuilder<LayoutElement>& t) {
  t.Field("preferredWidth", &LayoutElement::preferredWidth).Field("preferredHeight", &LayoutElement::preferredHeight);
}

}  // namespace engine
