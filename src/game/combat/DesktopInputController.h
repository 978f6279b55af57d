#pragma once
// Movement values from the engine's "Horizontal" and "Vertical" axes (arrow keys, WASD, a
// controller's stick), read every frame. A per-frame service of the game scene's container.
#include "engine/di/ITickable.h"
#include "engine/di/TypeList.h"
#include "game/combat/IInputController.h"

namespace engine {
class Injector;
class Input;
}  // namespace engine

namespace game {

class DesktopInputController : public IInputController, public engine::ITickable {
public:
  using Interfaces = engine::TypeList<IInputController, engine::ITickable>;

  void Inject(engine::Injector& in);
  void Tick() override;

  float HorizontalMovement() const override { return horizontalMovement; }
  float VerticalMovement() const override { return verticalMovement; }

private:
  engine::Input* input = nullptr;
  float horizontalMovement = 0;
  float verticalMovement = 0;
};

}  // namespace game
