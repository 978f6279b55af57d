#pragma once
// The shield power-up: switches the ship's shield on through the scene's collectible service and
// deactivates itself.
#include "game/combat/PowerUp.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CollectibleController;

class ShieldPowerUp : public PowerUp {
public:
  static void Describe(engine::TypeBuilder<ShieldPowerUp>& t);
  void Inject(engine::Injector& in) override;

protected:
  void Collect() override;

private:
  CollectibleController* collectibleController = nullptr;
};

}  // namespace game
