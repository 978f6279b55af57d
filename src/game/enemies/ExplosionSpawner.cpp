/*
 * Builds the pool on first need, then lends explosions out and takes them back.
 */
#include "game/enemies/ExplosionSpawner.h"

#include "engine/core/Log.h"

namespace game {

void ExplosionSpawner::CreatePool() {
  // Start and each request both come through here, so an existing pool must be kept along with the
  // copies it has lent out.
  if (explosionPool_) return;
  ExplosionAnim* tmpl = explosionTemplate.Get();
  // The pool stays null, so a later request tries again and repeats the warning if the template is
  // still unset.
  if (!tmpl) {
    engine::Log::Warning("{} has no explosionTemplate; it shows no explosions", gameObject().Path());
    return;
  }
  explosionPool_ = std::make_unique<ObjectPool<ExplosionAnim>>(tmpl, &transform(), kPoolSize);
}

void ExplosionSpawner::AddExplosionAtPosition(engine::Vec3 position) {
  CreatePool();
  if (!explosionPool_) return;
  if (ExplosionAnim* explosion = explosionPool_->BorrowObject()) explosion->Activate(this, position);
}

void ExplosionSpawner::FinishExplosion(ExplosionAnim* explosion) {
  if (explosionPool_) explosionPool_->ReturnObject(explosion);
}

}  // namespace game
