/*
 * Shows a line with the contract's coins if the current contract is finished, and hides it on
 * request.
 */
#include "game/ui/LevelWonContractFinishedView.h"

#include <fmt/format.h>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "engine/ui/Text.h"
#include "game/core/LevelController.h"
#include "game/economy/ContractUtils.h"

namespace game {

void LevelWonContractFinishedView::Describe(engine::TypeBuilder<LevelWonContractFinishedView>& t) {
  t.Field("contractCoinsText", &LevelWonContractFinishedView::contractCoinsText);
}

void LevelWonContractFinishedView::Inject(engine::Injector& in) {
  in.Get(levelController);
  in.Get(contractUtils);
}

// An unfinished contract leaves the object as it is, even if it is already visible, so hiding an
// earlier result takes a call to Deactivate.
void LevelWonContractFinishedView::TryActivate() {
  if (!contractUtils->IsCurrentContractFinished()) return;
  const int contract = levelController->CurrentLevel()->MaxCoins();
  if (engine::Text* text = contractCoinsText.Get()) text->SetText(fmt::format("{0}/{1}", contract, contract));
  // Switched on after the text is set, so the old text does not appear first.
  gameObject().SetActive(true);
}

void LevelWonContractFinishedView::Deactivate() { gameObject().SetActive(false); }

}  // namespace game
