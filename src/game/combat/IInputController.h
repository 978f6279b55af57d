#pragma once
// The two movement values the ship's movement reads every physics step. Exactly one implementation
// is bound in the game scene: the touch controller on phones (and with --touch on desktop), the
// keyboard/controller one everywhere else. Values may be one frame old when the physics step reads
// them.
namespace game {

class IInputController {
public:
  virtual ~IInputController() = default;
  virtual float HorizontalMovement() const = 0;  // negative = left, positive = right
  virtual float VerticalMovement() const = 0;    // negative = down, positive = up
};

}  // namespace game
