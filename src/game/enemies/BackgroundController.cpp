/*
 * Collects the background parts once at start, then moves them from the frame update while
 * animating.
 */
#include "game/enemies/BackgroundController.h"

#include "engine/core/GameObject.h"

namespace game {

void BackgroundController::Start() {
  std::vector<engine::Component*> components;
  gameObject().GetComponentsInChildren(components, true);
  parts_.clear();
  // The component is kept beside its interface pointer so Update can skip destroyed parts.
  for (engine::Component* c : components)
    if (auto* part = dynamic_cast<IBackgroundPartController*>(c)) parts_.push_back({c, part});
}

void BackgroundController::Update() {
  if (!isAnimating) return;
  for (const Part& p : parts_)
    if (p.component) p.part->Move();
}

}  // namespace game
