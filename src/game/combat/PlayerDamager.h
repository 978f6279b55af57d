#pragma once
// Every passenger removed costs the ship a hit point one frame later, through
// the ship's own TakeDamage and so under its after-hit immunity: a row that
// loses several passengers at once starts several routines in one frame, the
// first costs the point and starts the immunity, the others are absorbed. A
// passenger lost while the ship is immune costs nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

namespace game {

class CargoController;
class Player;

class PlayerDamager : public engine::Component {
 public:
  void Inject(engine::Injector& in) override;
  void Start() override;

 private:
  engine::Task DamagePlayerAsync();

  Player* player = nullptr;
  CargoController* cargoController = nullptr;
  engine::Subscription removedLink_;
};

}  // namespace game
