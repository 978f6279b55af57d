/*
 * Ties the hangar's component classes to string names in the registry it is given, one call per
 * class, and keeps no state of its own.
 */
#include "game/hangar/HangarComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/hangar/HangarGold.h"
#include "game/hangar/HangarShipView.h"
#include "game/hangar/HangarView.h"
#include "game/hangar/UIButtonPressAnimator.h"
#include "game/hangar/UpgradeHighlightView.h"
#include "game/hangar/UpgradeIndicator.h"
#include "game/hangar/UpgradeMenuInstaller.h"
#include "game/hangar/UpgradePointsView.h"
#include "game/hangar/UpgradeTypeButton.h"
#include "game/hangar/UpgradeTypeButtonView.h"

namespace game {

// A new hangar component needs two edits here: its include and its Register line. The names are
// plain literals, separate from the types, so renaming a class does not change the name it is
// registered under.
void RegisterHangarComponents(engine::ComponentRegistry& registry) {
  registry.Register<HangarGold>("HangarGold");
  registry.Register<HangarShipView>("HangarShipView");
  registry.Register<HangarView>("HangarView");
  registry.Register<UIButtonPressAnimator>("UIButtonPressAnimator");
  registry.Register<UpgradeHighlightView>("UpgradeHighlightView");
  registry.Register<UpgradeIndicator>("UpgradeIndicator");
  registry.Register<UpgradeMenuInstaller>("UpgradeMenuInstaller");
  registry.Register<UpgradePointsView>("UpgradePointsView");
  registry.Register<UpgradeTypeButton>("UpgradeTypeButton");
  registry.Register<UpgradeTypeButtonView>("UpgradeTypeButtonView");
}

}  // namespace game
