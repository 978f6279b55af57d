#pragma once
// An enemy attack started by a timer (the lasering attack, the candy boss's cupcakes).
namespace game {

class IAbleToAttack {
public:
  virtual ~IAbleToAttack() = default;
  // Starts one attack.
  virtual void Attack() = 0;
};

}  // namespace game
