#pragma once
// Places pooled explosions. Base of BigExplosionSpawner and the loose-passenger explosions; one
// spawner of the game scene is bound as ExplosionSpawner for components that place explosions
// themselves (the self-removal of destroyed enemies).
//
// The pool holds kPoolSize copies of explosionTemplate parked (inactive) under the spawner, made at
// start (or at the first request if one comes earlier); it grows by one whenever every copy is out.
// A placed explosion comes back through FinishExplosion when it ends.
#include <memory>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/enemies/ExplosionAnim.h"
#include "game/utils/ObjectPool.h"

namespace game {

class ExplosionSpawner : public engine::Component {
public:
  static constexpr int kPoolSize = 3;

  engine::Ref<ExplosionAnim> explosionTemplate;

  static void Describe(engine::TypeBuilder<ExplosionSpawner>& t) {
    t.Field("explosionTemplate", &ExplosionSpawner::explosionTemplate);
  }

  void Start() override { CreatePool(); }

  // Borrows an explosion and activates it at `position` (world).
  void AddExplosionAtPosition(engine::Vec3 position);
  // Parks a finished explosion in the pool again.
  void FinishExplosion(ExplosionAnim* explosion);

  // Null before the pool exists.
  const ObjectPool<ExplosionAnim>* Pool() const { return explosionPool_.get(); }

protected:
  ExplosionSpawner() = default;  // only its kinds are placed in scenes

private:
  void CreatePool();
  std::unique_ptr<ObjectPool<ExplosionAnim>> explosionPool_;
};

}  // namespace game
