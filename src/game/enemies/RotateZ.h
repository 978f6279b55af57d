#pragma once
// Spins its object about its local z axis by a fixed angle every frame (rotors, radar dishes). The
// step is per frame, not per second, so it keeps spinning while the game is paused. Boss steps switch
// it on and off as a mechanic.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "game/combat/IActivableMechanic.h"

namespace game {

class RotateZ : public engine::Component, public IActivableMechanic {
public:
  float rotateSpeed = 1;  // degrees per frame, -10..10
  bool isActive = true;

  static void Describe(engine::TypeBuilder<RotateZ>& t) {
    t.Field("rotateSpeed", &RotateZ::rotateSpeed, -10.0f, 10.0f).Field("isActive", &RotateZ::isActive);
  }

  void ActivateMechanics() override { isActive = true; }
  void DeactivateMechanics() override { isActive = false; }

  void Update() override;
};

}  // namespace game
