/*
 * Gives both gun renderers the picture that matches the weapon upgrade level, at start and on each
 * Refresh call. Nothing here watches the level, so code that changes it must call Refresh to
 * update the picture.
 */
#include "game/combat/PlayerGunsSpriteView.h"

#include <algorithm>

#include "engine/assets/Reflection.h"
#include "engine/di/Injector.h"
#include "engine/render/SpriteRenderer.h"
#include "game/upgrades/UpgradeController.h"

namespace game {

void PlayerGunsSpriteView::Describe(engine::TypeBuilder<PlayerGunsSpriteView>& t) {
  t.Field("leftGun", &PlayerGunsSpriteView::leftGun)
      .Field("rightGun", &PlayerGunsSpriteView::rightGun)
      .Field("gunSprites", &PlayerGunsSpriteView::gunSprites);
}

void PlayerGunsSpriteView::Inject(engine::Injector& in) { in.TryGet(upgradeController); }

void PlayerGunsSpriteView::Start() { Refresh(); }

void PlayerGunsSpriteView::Refresh() {
  if (gunSprites.empty()) return;
  const int level = upgradeController ? upgradeController->GetItemValue(UpgradableItemType::Weapon) : 0;
  const int last = static_cast<int>(gunSprites.size()) - 1;
  // With four pictures last is 3, so level 5 shows picture 3. The early return for an empty list
  // keeps last from being -1, which would make the clamp range invalid.
  const engine::SpriteRef& picture = gunSprites[static_cast<size_t>(std::clamp(level, 0, last))];
  if (engine::SpriteRenderer* left = leftGun.Get()) left->sprite = picture;
  if (engine::SpriteRenderer* right = rightGun.Get()) right->sprite = picture;
}

}  // namespace game
