#pragma once
// The support drone's guns. At Start the drone level and the weapon level are read and logged; a
// drone at level 1 or below keeps only guns[0] (guns[1] and guns[2] are switched off), and every gun
// fires at DefaultFireRate + BonusFireRatePerUpgrade x the weapon level. StartFiring and
// StopExecuting (the level-start gun hold, the win) switch every gun's firing on and off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/IStoppable.h"
#include "game/core/SupportDroneGunControllerSettings.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Gun;
class IUpgradeRetriever;

class SupportDroneGunController : public engine::Component, public IStoppable {
public:
  using Settings = SupportDroneGunControllerSettings;

  static void Describe(engine::TypeBuilder<SupportDroneGunController>& t);
  void Inject(engine::Injector& in) override;
  void Start() override;

  void StartFiring();
  void StopExecuting() override;

  // Editor-set: at least three.
  std::vector<engine::Ref<Gun>> guns;

private:
  void SetFiring(bool firing);

  IUpgradeRetriever* upgradeController = nullptr;
  Settings* settings = nullptr;
};

}  // namespace game
