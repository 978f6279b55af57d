#pragma once
// The passenger rows (CargoController's Settings; CargoSettings of the player settings).

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct CargoControllerSettings {
  static void Describe(engine::TypeBuilder<CargoControllerSettings>& t);

  int defaultCargoCount = 2;          // passengers seated at level 0 of the cargo upgrade
  int personsPerCargo = 10;           // people one passenger figure stands for in the texts
  int coinsPerCargoOverCapacity = 5;  // coins for a pick-up that finds no free seat

  int DefaultCargoCount() const { return defaultCargoCount; }
  int PersonsPerCargo() const { return personsPerCargo; }
  int CoinsPerCargoOverCapacity() const { return coinsPerCargoOverCapacity; }
};

}  // namespace game
