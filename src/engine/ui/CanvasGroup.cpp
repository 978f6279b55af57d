/*
 * Works out the combined effect of the canvas groups on an object and its ancestors by walking up
 * the parents on every call; nothing is cached, so a changed group counts at once. Disabled groups
 * are skipped.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

float CanvasGroup::AlphaAt(const GameObject& object) {
  float a = 1;
  // An enabled 0.5 group inside an enabled 0.4 group gives 0.2.
  for (const GameObject* o = &object; o; o = o->Parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled()) a *= g->alpha;
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  // One enabled group with the flag off settles it; a group further down cannot turn it back on.
  for (const GameObject* o = &object; o; o = o->Parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->interactable) return false;
  return true;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->blocksRaycasts) return false;
  return true;
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha, 0.0f, 1.0f)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
