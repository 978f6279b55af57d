/*
 * Reads the weapon level once per Initialize() call and switches the looks to match; a level that
 * changes later shows only after another call.
 */
#include "game/combat/BulletChanger.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/upgrades/IUpgradeRetriever.h"

namespace game {

void BulletChanger::Describe(engine::TypeBuilder<BulletChanger>& t) { t.Field("bulletGraphics", &BulletChanger::bulletGraphics); }

void BulletChanger::Inject(engine::Injector& in) { in.TryGet(upgradeController); }

void BulletChanger::Initialize() {
  if (!upgradeController) {
    engine::Log::Error("The bullet changer on {} has no upgrade retriever (it was not injected); the bullet keeps its look", gameObject().Path());
    return;
  }
  const int level = upgradeController->GetItemValue(UpgradableItemType::Weapon);
  // The level is used as an index: level 2 turns on the third look and turns the others off. A
  // level outside the list turns all of them off.
  for (size_t i = 0; i < bulletGraphics.size(); ++i)
    if (engine::GameObject* look = bulletGraphics[i].Get()) look->SetActive(static_cast<int>(i) == level);
}

}  // namespace game
