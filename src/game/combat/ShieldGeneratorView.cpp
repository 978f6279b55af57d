/*
 * Shows as many generator objects as the upgrade level, setting the whole list on each Refresh so
 * that a lower level also hides pictures.
 */
#include "game/combat/ShieldGeneratorView.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "game/upgrades/UpgradeController.h"

namespace game {

void ShieldGeneratorView::Describe(engine::TypeBuilder<ShieldGeneratorView>& t) {
  t.Field("shieldGeneratorGraphics", &ShieldGeneratorView::shieldGeneratorGraphics);
}

void ShieldGeneratorView::Inject(engine::Injector& in) { in.Get(upgradeController); }

void ShieldGeneratorView::Start() { Refresh(); }

void ShieldGeneratorView::Refresh() {
  const int level = upgradeController ? upgradeController->GetItemValue(UpgradableItemType::PowerupSpawnRate) : 0;
  // At level 2 with five pictures, indexes 0 and 1 are active and 2 to 4 inactive. Level 0 or a
  // missing controller hides them all.
  for (size_t i = 0; i < shieldGeneratorGraphics.size(); ++i)
    if (engine::GameObject* generator = shieldGeneratorGraphics[i].Get())
      generator->SetActive(static_cast<int>(i) < level);
}

}  // namespace game
