/*
 * Passes one refresh request on to the guns, hull and shield views that the scene wired in. Each
 * reference is tested on its own, so an empty one skips that view and the others still redraw.
 */
#include "game/hangar/HangarShipView.h"

#include "engine/assets/Reflection.h"
#include "game/combat/PlayerGunsView.h"
#include "game/combat/ShieldGeneratorView.h"
#include "game/combat/ShipGraphicsView.h"

namespace game {

void HangarShipView::Describe(engine::TypeBuilder<HangarShipView>& t) {
  t.Field("gunsView", &HangarShipView::gunsView)
      .Field("shipView", &HangarShipView::shipView)
      .Field("shieldView", &HangarShipView::shieldView);
}

void HangarShipView::RefreshAllGraphics() {
  if (PlayerGunsView* guns = gunsView.Get()) guns->Refresh();
  if (ShipGraphicsView* ship = shipView.Get()) ship->Refresh();
  if (ShieldGeneratorView* shield = shieldView.Get()) shield->Refresh();
}

}  // namespace game
