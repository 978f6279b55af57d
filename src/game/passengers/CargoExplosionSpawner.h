#pragma once
// Shows an explosion where a passenger is killed (not where one comes loose). At start it joins
// OnCargoDestroyed of every passenger seated then, and of every passenger seated later by a pick-up
// (so those explode too), then makes its pool of three explosions.
#include <vector>

#include "engine/core/Event.h"
#include "game/enemies/ExplosionSpawner.h"

namespace game {

class Cargo;
class CargoController;

class CargoExplosionSpawner : public ExplosionSpawner {
 public:
  void Inject(engine::Injector& in) override;
  void Start() override;

 private:
  void Watch(Cargo* cargo);

  CargoController* cargoController = nullptr;
  engine::Subscription addedLink_;
  std::vector<engine::Subscription> killedLinks_;
};

}  // namespace game
