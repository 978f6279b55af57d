#pragma once
// Turns every passenger removal of the level (killed or lost alike) into a
// CargoRemovedSignal on the signal bus and one more destroyed passenger in the
// all-time records. It joins the controller's OnCargoRemoved when it starts.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class SignalBus;
}

namespace game {

class CargoController;
class ICargoDataController;

class LostCargoCounter : public engine::Component {
 public:
  void Inject(engine::Injector& in) override;
  void Start() override;

 private:
  void CargoRemoved();

  CargoController* cargoController = nullptr;
  ICargoDataController* cargoDataController = nullptr;
  engine::SignalBus* signalBus = nullptr;
  engine::Subscription removedLink_;
};

}  // namespace game
