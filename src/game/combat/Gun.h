#pragma once
// A timer that fires bullets: every gun of the game, the player's and the enemies'. At start it
// owns a pool of copies of its bullet template; each frame its delay grows by the frame time, and
// once it passes 1 / fireRate it is reset to 0 (the remainder is dropped, so at most one shot per
// frame, whatever the rate) and, when the gun is spawning bullets, one bullet is handed to the
// BulletController and OnBulletFired is raised. A silent gun keeps its timer running, so a
// re-enabled gun fires within one period.
//
// When the bullet template carries a BulletChanger, the gun lets it pick the look of the current
// weapon upgrade before the pool copies it (the template itself changes). A template is a prefab
// shared by every scene and is never injected by one, so the gun hands its changer the injection of
// the gun's own scene (its upgrade retriever) when the gun itself is injected.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/IActivableMechanic.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Brenvik::ObjectPool {
template <class T>
class ObjectPool;
}

namespace game {

class Bullet;

class Gun : public engine::Component, public IActivableMechanic {
public:
  using BulletPool = Brenvik::ObjectPool::ObjectPool<Bullet>;

  static void Describe(engine::TypeBuilder<Gun>& t);
  void Inject(engine::Injector& in) override;

  float FireRate() const { return fireRate; }
  void SetFireRate(float rate) { fireRate = rate; }
  bool IsSpawnBullets() const { return isSpawningBullets; }
  void SetIsSpawnBullets(bool spawn) { isSpawningBullets = spawn; }

  // Boss steps: start / stop spawning (the timer runs either way).
  void ActivateMechanics() override { isSpawningBullets = true; }
  void DeactivateMechanics() override { isSpawningBullets = false; }

  // The gun's pool; null before Start.
  const std::shared_ptr<BulletPool>& BulletsPool() const { return bulletsPool; }

  void Start() override;
  void Update() override;

  engine::Event<> OnBulletFired;  // after each shot

  // Editor-set.
  engine::Ref<Bullet> bullet;   // the template the pool copies
  float fireRate = 1;           // shots/s (0.1 to 50)
  bool isSpawningBullets = true;
  int initialObjectPool = 5;    // bullets made up front (5 to 30)

private:
  std::shared_ptr<BulletPool> bulletsPool;
  float currentDelay = 0;       // s since the last due shot
  bool warnedNoController_ = false;
};

}  // namespace game
