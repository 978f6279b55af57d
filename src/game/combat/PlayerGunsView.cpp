/*
 * Puts the picture for the weapon upgrade level on two interface images, at start and on each
 * Refresh. A level outside the list is logged and clamped, while an empty list leaves the images
 * as they are.
 */
#include "game/combat/PlayerGunsView.h"

#include <algorithm>

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/ui/Image.h"
#include "game/upgrades/UpgradeController.h"

namespace game {

void PlayerGunsView::Describe(engine::TypeBuilder<PlayerGunsView>& t) {
  t.Field("leftGun", &PlayerGunsView::leftGun)
      .Field("rightGun", &PlayerGunsView::rightGun)
      .Field("gunSprites", &PlayerGunsView::gunSprites);
}

void PlayerGunsView::Inject(engine::Injector& in) { in.Get(upgradeController); }

void PlayerGunsView::Start() { Refresh(); }

void PlayerGunsView::Refresh() {
  if (gunSprites.empty()) return;
  // A missing controller counts as level 0, which shows the first picture without a warning.
  const int level = upgradeController ? upgradeController->GetItemValue(UpgradableItemType::Weapon) : 0;
  const int last = static_cast<int>(gunSprites.size()) - 1;
  // With three pictures last is 2, so level 4 logs a warning and shows picture 2.
  if (level < 0 || level > last)
    engine::Log::Warning("PlayerGunsView on {} has no picture for fire-rate level {}; showing picture {}",
                         GetGameObject()->Path(), level, std::clamp(level, 0, last));
  const engine::SpriteRef& sprite = gunSprites[static_cast<size_t>(std::clamp(level, 0, last))];
  for (engine::Image* gun : {leftGun.Get(), rightGun.Get()}) {
    if (gun == nullptr) continue;
    gun->sprite = sprite;
    // Must follow the sprite assignment, because the size comes from the sprite.
    gun->SetNativeSize();
  }
}

}  // namespace game
