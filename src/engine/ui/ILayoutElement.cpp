/*
 * Picks the component that answers for an object's size, passing over dead and disabled ones; a
 * later component must have strictly higher priority to win.
 */
#include "engine/ui/ILayoutElement.h"

#include "engine/core/GameObject.h"

namespace engine {

ILayoutElement* FindLayoutElement(const GameObject& object) {
  ILayoutElement* best = nullptr;
  for (const auto& c : object.Components()) {
    if (!c->Alive() || !c->Enabled()) continue;
    auto* e = dynamic_cast<ILayoutElement*>(c.get());
    if (e && (!best || e->LayoutPriority() > best->LayoutPriority())) best = e;
  }
  return best;
}

}  // namespace engine
