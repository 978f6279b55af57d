/*
 * Rebuilds a row of point objects from a template each time a kind is shown. ShowUpgrade first
 * removes the points it made before, then reads the kind's maximum and current level from the
 * upgrade service and makes one copy per level. currentIndicators holds the copies between calls,
 * so that the next call can find them.
 */
#include "game/hangar/UpgradePointsView.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/hangar/UpgradeIndicator.h"
#include "game/upgrades/UpgradeController.h"

namespace game {

void UpgradePointsView::Describe(engine::TypeBuilder<UpgradePointsView>& t) {
  t.Field("upgradeIndicatorTemplate", &UpgradePointsView::upgradeIndicatorTemplate);
}

void UpgradePointsView::Inject(engine::Injector& in) { in.Get(upgradeController); }

void UpgradePointsView::ShowUpgrade(UpgradableItemType type) {
  // Destroying waits for the end of the frame: the old points are switched off first, so the
  // layout and the screen see only the new ones from now on.
  for (auto it = currentIndicators.rbegin(); it != currentIndicators.rend(); ++it) {
    if (UpgradeIndicator* old = it->Get()) {
      old->gameObject().SetActive(false);
      engine::Destroy(&old->gameObject());
    }
  }
  currentIndicators.clear();

  // Checked after the old row is gone, so a missing service or template leaves an empty row and
  // not the points of another kind.
  const UpgradableItem* item = upgradeController ? upgradeController->GetItem(type) : nullptr;
  UpgradeIndicator* point = upgradeIndicatorTemplate.Get();
  if (item == nullptr || point == nullptr) {
    engine::Log::Error("UpgradePointsView on {} needs {}", GetGameObject()->Path(),
                       point == nullptr ? "an upgradeIndicatorTemplate" : "the upgrade service");
    return;
  }
  for (int i = 0; i < item->MaxUpgrade(); ++i) {
    auto* copy = engine::Instantiate(*point, &transform());
    if (copy == nullptr) continue;
    // The template is kept switched off, so a copy has to be switched on to be seen.
    copy->gameObject().SetActive(true);
    // With a maximum of 5 and a level of 2, points 0 and 1 are filled and 2 to 4 are empty.
    if (i < item->Value())
      copy->Activate();
    else
      copy->Deactivate();
    currentIndicators.emplace_back(copy);
  }
}

}  // namespace game
