/*
 * Picks the hull picture for the durability level and puts it on a UI image, warning when the
 * level lies outside the list. Refresh reads the level afresh on each call, so it can be repeated
 * after an upgrade.
 */
#include "game/combat/ShipGraphicsView.h"

#include <algorithm>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/ui/Image.h"
#include "game/upgrades/IUpgradeRetriever.h"

namespace game {

void ShipGraphicsView::Describe(engine::TypeBuilder<ShipGraphicsView>& t) {
  t.Field("image", &ShipGraphicsView::image).Field("shipGraphics", &ShipGraphicsView::shipGraphics);
}

void ShipGraphicsView::Inject(engine::Injector& in) { in.Get(upgradeRetriever); }

void ShipGraphicsView::Start() { Refresh(); }

void ShipGraphicsView::Refresh() {
  engine::Image* target = image.Get();
  // An empty list has to stop here: last would be -1, below the lower bound given to clamp.
  if (target == nullptr || shipGraphics.empty()) return;
  const int level = upgradeRetriever ? upgradeRetriever->GetItemValue(UpgradableItemType::LifePool) : 0;
  const int last = static_cast<int>(shipGraphics.size()) - 1;
  if (level < 0 || level > last)
    engine::Log::Warning("ShipGraphicsView on {} has no picture for durability level {}; showing picture {}",
                         GetGameObject()->Path(), level, std::clamp(level, 0, last));
  target->sprite = shipGraphics[static_cast<size_t>(std::clamp(level, 0, last))];
  // Follows the sprite assignment so that the size is taken from the new picture.
  target->SetNativeSize();
}

}  // namespace game
