#pragma once
// The lasering enemy's attack, started by the candy level's path-and-attack sequencer through
// IAbleToAttack: the eye shakes for shakeDuration seconds (through eyeShaker; without one it holds
// still for the same time, so the attack keeps its timing), then the laser object is switched on
// for attackDuration seconds and off again (all game time). Each Attack() runs its own routine on
// this component; overlapping calls are not guarded against, and switching the object off ends
// them (a laser caught on stays on).
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/IAbleToAttack.h"
#include "game/combat/ObjectShaker.h"

namespace game {

class LaseringAttack : public engine::Component, public IAbleToAttack {
public:
  float shakeDuration = 0;   // s
  float attackDuration = 0;  // s the beam stays on
  engine::Ref<engine::GameObject> laser;  // carries the Laser trigger area
  engine::Ref<ObjectShaker> eyeShaker;    // on the eye's picture

  static void Describe(engine::TypeBuilder<LaseringAttack>& t) {
    t.Field("shakeDuration", &LaseringAttack::shakeDuration)
        .Field("attackDuration", &LaseringAttack::attackDuration)
        .Field("laser", &LaseringAttack::laser)
        .Field("eyeShaker", &LaseringAttack::eyeShaker);
  }

  void Attack() override;

private:
  engine::Task AttackAsync();
  engine::Task ShakeEyeAsync();
};

}  // namespace game
