#pragma once
// The game scene's power-up service: the shield power-up switches the ship's shield on through it.
// The other power-ups act on their targets directly, so their pick-up calls here do nothing.
namespace engine {
class Injector;
}

namespace game {

class ShieldController;

class CollectibleController {
public:
  CollectibleController() = default;
  explicit CollectibleController(ShieldController* shieldController) : shieldController(shieldController) {}
  void Inject(engine::Injector& in);

  void PickupShield();
  void PickupFireRate() {}
  void PickupRegen() {}
  void PickupRainbow() {}

private:
  ShieldController* shieldController = nullptr;  // null in scenes without a ship
};

}  // namespace game
