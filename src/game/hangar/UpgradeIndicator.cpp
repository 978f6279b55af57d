/*
 * Shows one of two scene objects and hides the other through the shared Show. Either reference may
 * be empty, and the other object is still switched.
 */
#include "game/hangar/UpgradeIndicator.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"

namespace game {

void UpgradeIndicator::Describe(engine::TypeBuilder<UpgradeIndicator>& t) {
  t.Field("activeObject", &UpgradeIndicator::activeObject)
      .Field("inactiveObject", &UpgradeIndicator::inactiveObject);
}

void UpgradeIndicator::Activate() { Show(true); }

void UpgradeIndicator::Deactivate() { Show(false); }

// The state is read back from activeObject's own switch and not stored, so an indicator without an
// activeObject reports false even after Activate.
bool UpgradeIndicator::IsActivated() const {
  const engine::GameObject* on = activeObject.Get();
  return on != nullptr && on->ActiveSelf();
}

void UpgradeIndicator::Show(bool active) {
  if (engine::GameObject* on = activeObject.Get()) on->SetActive(active);
  if (engine::GameObject* off = inactiveObject.Get()) off->SetActive(!active);
}

}  // namespace game
