#pragma once
// The regeneration power-up: one hit point back, only while the ship is below its maximum (at full
// health it is used up without effect); the health icons are redrawn and it deactivates itself.
#include "game/combat/PowerUp.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Player;
class PlayerUI;

class RegenPowerUp : public PowerUp {
public:
  static void Describe(engine::TypeBuilder<RegenPowerUp>& t);
  void Inject(engine::Injector& in) override;

protected:
  void Collect() override;

private:
  Player* player = nullptr;
  PlayerUI* playerUi = nullptr;
};

}  // namespace game
