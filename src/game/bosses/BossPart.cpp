/*
 * Announces each hit on a boss part once the inherited damage handling has returned.
 */
#include "game/bosses/BossPart.h"

namespace game {

void BossPart::TakeDamage() {
  SpaceObject::TakeDamage();
  OnBossPartHit.Raise(this);
}

}  // namespace game
