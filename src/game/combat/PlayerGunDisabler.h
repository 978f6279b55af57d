#pragma once
// Placed in levels whose guns start silent: at Start the ship's guns (and the support drone's, in
// builds that have the drone) are held silent for `duration` seconds of game time, then the drone
// fires again and the ship's guns are enabled. The waiting routine belongs to this component: if its
// object is deactivated meanwhile, the guns stay silent.
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class PlayerGunController;
class SupportDroneGunController;

class PlayerGunDisabler : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<PlayerGunDisabler>& t);
  void Inject(engine::Injector& in) override;

  void Start() override;

  float duration = 3;  // s of game time (0 to 40)

private:
  engine::Task DisableGunsAsync();

  PlayerGunController* playerGunController = nullptr;
  SupportDroneGunController* supportDroneGunController = nullptr;  // null in builds without the drone
};

}  // namespace game
