#pragma once
// Anything a boss step switches on and later off: guns, salvos, rotors, the candy boss's rod and
// star gun. Steps call ActivateMechanics() first and DeactivateMechanics() when they end.
namespace game {

class IActivableMechanic {
public:
  virtual ~IActivableMechanic() = default;
  virtual void ActivateMechanics() = 0;
  virtual void DeactivateMechanics() = 0;
};

}  // namespace game
