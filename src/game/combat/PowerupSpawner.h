#pragma once
// On a power-up's parent object: at Start one uniform draw r in [0, 1] decides whether the power-up
// placed under it exists in this run. r > 0.2 x the PowerupSpawnRate level deactivates the object
// (and the power-up with it): level 5 or more keeps every power-up, level 0 removes practically all.
#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class IUpgradeRetriever;

class PowerupSpawner : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<PowerupSpawner>&) {}
  void Inject(engine::Injector& in) override;
  void Start() override;

  // The decision for one draw: false (and the object deactivated) when the power-up is removed.
  bool ApplyDraw(float r);

private:
  IUpgradeRetriever* upgradeController = nullptr;
};

}  // namespace game
