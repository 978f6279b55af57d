/*
 * Switches a pooled explosion on for its spawner and hands it back when it ends.
 */
#include "game/enemies/ExplosionAnim.h"

#include "engine/core/GameObject.h"
#include "game/enemies/ExplosionSpawner.h"

namespace game {

// Spawner and position are set before activation, so the explosion starts in place and its end can
// already find the spawner.
void ExplosionAnim::Activate(ExplosionSpawner* spawner, engine::Vec3 position) {
  explosionSpawner = spawner;
  transform().SetPosition(position);
  gameObject().SetActive(true);
}

void ExplosionAnim::AnimationEnded() {
  if (ExplosionSpawner* spawner = explosionSpawner.Get()) spawner->FinishExplosion(this);
  else gameObject().SetActive(false);
}

}  // namespace game
