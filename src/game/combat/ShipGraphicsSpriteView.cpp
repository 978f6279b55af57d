/*
 * Picks the hull sprite for the durability level at Start and on each Refresh, changing nothing
 * when there is no renderer or no picture.
 */
#include "game/combat/ShipGraphicsSpriteView.h"

#include <algorithm>

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/upgrades/UpgradeController.h"

namespace game {

void ShipGraphicsSpriteView::Describe(engine::TypeBuilder<ShipGraphicsSpriteView>& t) {
  t.Field("image", &ShipGraphicsSpriteView::image)
      .Field("shipGraphics", &ShipGraphicsSpriteView::shipGraphics);
}

void ShipGraphicsSpriteView::Inject(engine::Injector& in) { in.TryGet(upgradeController); }

void ShipGraphicsSpriteView::Start() { Refresh(); }

void ShipGraphicsSpriteView::Refresh() {
  engine::SpriteRenderer* target = image.Get();
  if (!target || shipGraphics.empty()) return;
  const int level = upgradeController ? upgradeController->GetItemValue(UpgradableItemType::LifePool) : 0;
  // Relies on the empty check above, since an empty list would give -1 and an invalid clamp range.
  // With four pictures, level 6 shows index 3.
  const int last = static_cast<int>(shipGraphics.size()) - 1;
  target->sprite = shipGraphics[static_cast<size_t>(std::clamp(level, 0, last))];
}

}  // namespace game
