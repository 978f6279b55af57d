#pragma once
// An enemy that scene bindings (animation events, linked parts) can hurt directly: HitEnemy() costs
// one hit point and shows the hit flash, as a bullet would.
#include "engine/assets/Reflection.h"
#include "game/combat/EnemySpaceObject.h"

namespace game {

class DamagableEnemy : public EnemySpaceObject {
public:
  static void Describe(engine::TypeBuilder<DamagableEnemy>&) {}

  // TakeDamage(), then the hit flash (none when that destroyed the enemy: its object is off).
  void HitEnemy() {
    TakeDamage();
    StartHitFlash();
  }
};

}  // namespace game
