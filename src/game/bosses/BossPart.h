#pragma once
// A part of a boss: its own hit points, taken by direct hits and by hits its boss routes to it.
// Each hit takes the base rule first (at 0 the part is destroyed and switched off), then raises
// the class-wide OnBossPartHit, which the active boss answers with its own OnBossHit.
#include "engine/core/Event.h"
#include "game/combat/EnemySpaceObject.h"

namespace game {

class BossPart : public EnemySpaceObject {
public:
  void TakeDamage() override;
  // One hit on this part; for scene bindings (animation events).
  void DamagePart() { TakeDamage(); }

  static inline engine::Event<BossPart*> OnBossPartHit;
};

}  // namespace game
