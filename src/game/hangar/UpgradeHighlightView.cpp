/*
 * Fills the panel for one kind of upgrade from the upgrade service, on each call of UpdateValues.
 * The points and the name are written first and do not need the kind's item in this method; the
 * next-level text and the price do. Each label may be left unwired.
 */
#include "game/hangar/UpgradeHighlightView.h"

#include <fmt/format.h>

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "engine/ui/Text.h"
#include "game/hangar/UpgradePointsView.h"
#include "game/upgrades/UpgradeController.h"

namespace game {

void UpgradeHighlightView::Describe(engine::TypeBuilder<UpgradeHighlightView>& t) {
  t.Field("upgradePointsView", &UpgradeHighlightView::upgradePointsView)
      .Field("upgradeNameText", &UpgradeHighlightView::upgradeNameText)
      .Field("nextUpgradeText", &UpgradeHighlightView::nextUpgradeText)
      .Field("upgradeCost", &UpgradeHighlightView::upgradeCost);
}

void UpgradeHighlightView::Inject(engine::Injector& in) { in.Get(upgradeController); }

void UpgradeHighlightView::UpdateValues(UpgradableItemType type) {
  if (UpgradePointsView* points = upgradePointsView.Get()) points->ShowUpgrade(type);
  if (engine::Text* name = upgradeNameText.Get()) {
    // A kind without an entry in the table blanks the label, so the name of the kind shown before
    // does not linger.
    auto it = typeToUpgradeName.find(type);
    name->SetText(it != typeToUpgradeName.end() ? it->second : std::string());
  }
  const UpgradableItem* item = upgradeController ? upgradeController->GetItem(type) : nullptr;
  // Without an item the two level labels keep their former text.
  if (item == nullptr) return;
  engine::Text* next = nextUpgradeText.Get();
  engine::Text* cost = upgradeCost.Get();
  if (item->IsFullyUpgraded()) {
    if (next) next->SetText("MAX");
    if (cost) cost->SetText("MAX");
  } else {
    if (next) next->SetText(item->NextUpgradeText());
    if (cost) cost->SetText(fmt::format("{0}", item->UpgradeCost()));
  }
}

}  // namespace game
