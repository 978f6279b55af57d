/*
 * Keeps the type buttons of one group together: Awake collects them and their marks,
 * SwitchToButton leaves one mark lit, and RefreshUpgradeIndicators passes a refresh on to each
 * button. Before Awake both lists are empty and the calls reach no button.
 */
#include "game/hangar/UpgradeTypeButtonView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "game/hangar/UpgradeIndicator.h"
#include "game/hangar/UpgradeTypeButton.h"

namespace game {

void UpgradeTypeButtonView::Describe(engine::TypeBuilder<UpgradeTypeButtonView>&) {}

void UpgradeTypeButtonView::Awake() {
  // Emptied first, so the lists hold only what this collection finds.
  upgradeButtonIndicators.clear();
  upgradeTypeButtons.clear();
  gameObject().GetComponentsInChildren(upgradeButtonIndicators, true);
  gameObject().GetComponentsInChildren(upgradeTypeButtons, true);
}

void UpgradeTypeButtonView::SwitchToButton(UpgradeIndicator* selected) {
  if (selected) selected->Activate();
  for (UpgradeIndicator* indicator : upgradeButtonIndicators)
    if (indicator != selected) indicator->Deactivate();
}

void UpgradeTypeButtonView::RefreshUpgradeIndicators() {
  for (UpgradeTypeButton* button : upgradeTypeButtons) button->RefreshUpgradeIndicator();
}

}  // namespace game
