/*
 * Writes two numbers into the top bar's labels once, in Start, from the injected settings,
 * upgrades and wallet. Injection must therefore come first, and a label that is not set is
 * skipped.
 */
#include "game/map/MapTopBarView.h"

#include <fmt/format.h>

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "engine/ui/Text.h"
#include "game/core/CargoControllerSettings.h"
#include "game/economy/CoinWallet.h"
#include "game/upgrades/UpgradableItemType.h"
#include "game/upgrades/UpgradeController.h"

namespace game {

void MapTopBarView::Describe(engine::TypeBuilder<MapTopBarView>& t) {
  t.Field("peopleOnBoardText", &MapTopBarView::peopleOnBoardText)
      .Field("coinsText", &MapTopBarView::coinsText);
}

void MapTopBarView::Inject(engine::Injector& in) {
  in.Get(upgradeController_);
  in.Get(cargoSettings_);
  in.Get(coinWallet_);
}

void MapTopBarView::Start() {
  // With 5 persons per cargo, 2 default cargos and an upgrade value of 3, this gives 5 × (2 + 3) =
  // 25.
  const int people =
      cargoSettings_->PersonsPerCargo() *
      (cargoSettings_->DefaultCargoCount() + upgradeController_->GetItemValue(UpgradableItemType::Cargo));
  if (engine::Text* text = peopleOnBoardText.Get()) text->SetText(fmt::format("{0}", people));
  if (engine::Text* text = coinsText.Get()) text->SetText(fmt::format("{0}", coinWallet_->Coins()));
}

}  // namespace game
