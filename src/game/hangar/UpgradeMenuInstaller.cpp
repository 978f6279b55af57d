/*
 * Offers three views that already stand in the hangar scene to the dependency container.
 * UpgradeTypeButton::Inject takes HangarView and UpgradeTypeButtonView by type, so these bindings
 * have to be in place before the type buttons are injected.
 */
#include "game/hangar/UpgradeMenuInstaller.h"

#include "engine/assets/Reflection.h"
#include "engine/di/DiContainer.h"
#include "game/hangar/HangarShipView.h"
#include "game/hangar/HangarView.h"
#include "game/hangar/UpgradeTypeButtonView.h"

namespace game {

void UpgradeMenuInstaller::Describe(engine::TypeBuilder<UpgradeMenuInstaller>& t) {
  t.Field("hangarShipView", &UpgradeMenuInstaller::hangarShipView)
      .Field("hangarView", &UpgradeMenuInstaller::hangarView)
      .Field("upgradeTypeButtonView", &UpgradeMenuInstaller::upgradeTypeButtonView);
}

void UpgradeMenuInstaller::InstallBindings(engine::DiContainer& container) {
  // FromInstance binds the scene's own object, so what is injected is the view on the screen and
  // not a new one.
  container.Bind<HangarShipView>().FromInstance(hangarShipView.Get());
  container.Bind<HangarView>().FromInstance(hangarView.Get());
  container.Bind<UpgradeTypeButtonView>().FromInstance(upgradeTypeButtonView.Get());
}

}  // namespace game
