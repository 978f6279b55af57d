/*
 * Ties each in-level view class to a string name in the component registry, then adds the
 * animation event that one of them depends on.
 */
#include "game/ui/ViewComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ui/ActivableObject.h"
#include "game/ui/CoinsCollectedView.h"
#include "game/ui/DeadPassengersView.h"
#include "game/ui/DeliveredPassengersView.h"
#include "game/ui/LevelLostView.h"
#include "game/ui/LevelWonContractFinishedView.h"
#include "game/ui/LevelWonView.h"
#include "game/ui/LoseCoinsText.h"
#include "game/ui/PassangersLostText.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/ScoreTextUpdater.h"
#include "game/ui/StarCoinBonusText.h"
#include "game/ui/ValueHighlightView.h"

namespace game {

// The names are string literals that the compiler does not check against the classes, so renaming
// a class leaves its registered name as it was. A view added to this group needs its include and
// its own line here.
void RegisterViewComponents(engine::ComponentRegistry& r) {
  r.Register<ScoreTextUpdater>("ScoreTextUpdater");
  r.Register<ActivableObject>("ActivableObject");
  r.Register<LevelWonView>("LevelWonView");
  r.Register<LevelWonContractFinishedView>("LevelWonContractFinishedView");
  r.Register<LevelLostView>("LevelLostView");
  r.Register<CoinsCollectedView>("CoinsCollectedView");
  r.Register<DeliveredPassengersView>("DeliveredPassengersView");
  r.Register<DeadPassengersView>("DeadPassengersView");
  r.Register<PassangersLostText>("PassangersLostText");
  r.Register<LoseCoinsText>("LoseCoinsText");
  r.Register<StarCoinBonusText>("StarCoinBonusText");
  r.Register<ValueHighlightView>("ValueHighlightView");
  // Component registration does not name the event, so it is registered separately;
  // ValueHighlightView needs "HideFromAnim" to switch its object off after the "Hide" animation.
  ValueHighlightView::RegisterAnimationEvents();
  r.Register<PauseMenu>("PauseMenu");
}

}  // namespace game
