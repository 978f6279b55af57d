#pragma once
// The lasering enemy's attack, started by the candy level's path-and-attack sequencer through
// IAbleToAttack: the eye shakes for shakeDuration seconds, then the laser object is switched on
// for attackDuration seconds and off again (all game time). Each Attack() runs its own routine on
// this component; overlapping calls are not guarded against, and switching the object off ends
// them (a laser caught on stays on).
//
// The shake itself belongs to ObjectShaker, which this game does not have yet: ShakeEyeAsync is the
// hook where `eyeShaker->ShakeAsync(shakeDuration)` is awaited once it exists (together with an
// `eyeShaker` field). Until then the eye holds still for the same time, so the attack keeps its
// timing.
#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/IAbleToAttack.h"

namespace game {

class LaseringAttack : public engine::Component, public IAbleToAttack {
public:
  float shakeDuration = 0;   // s
  float attackDuration = 0;  // s the beam stays on
  engine::Ref<engine::GameObject> laser;  // carries the Laser trigger area

  static void Describe(engine::TypeBuilder<LaseringAttack>& t) {
    t.Field("shakeDuration", &LaseringAttack::shakeDuration)
        .Field("attackDuration", &LaseringAttack::attackDuration)
        .Field("laser", &LaseringAttack::laser);
  }

  void Attack() override;

private:
  engine::Task AttackAsync();
  engine::Task ShakeEyeAsync();
};

}  // namespace game
