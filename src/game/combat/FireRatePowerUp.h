#pragma once
// The fire-rate power-up: the ship's wing guns fire for a while (PlayerGunController::ActivatePowerUp);
// it deactivates itself.
#include "game/combat/PowerUp.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class PlayerGunController;

class FireRatePowerUp : public PowerUp {
public:
  static void Describe(engine::TypeBuilder<FireRatePowerUp>& t);
  void Inject(engine::Injector& in) override;

protected:
  void Collect() override;

private:
  PlayerGunController* gunController = nullptr;
};

}  // namespace game
