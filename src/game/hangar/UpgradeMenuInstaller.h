#pragma once
// The hangar scene's installer: binds the scene's HangarShipView, HangarView and
// UpgradeTypeButtonView, so the type buttons and views can be injected with them. A field left
// empty is a wiring fault of the scene (engine::DiError names the type).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Installer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class HangarShipView;
class HangarView;
class UpgradeTypeButtonView;

class UpgradeMenuInstaller : public engine::Component, public engine::Installer {
public:
  static void Describe(engine::TypeBuilder<UpgradeMenuInstaller>& t);

  void InstallBindings(engine::DiContainer& container) override;

  engine::Ref<HangarShipView> hangarShipView;
  engine::Ref<HangarView> hangarView;
  engine::Ref<UpgradeTypeButtonView> upgradeTypeButtonView;
};

}  // namespace game
