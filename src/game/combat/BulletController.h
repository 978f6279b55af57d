#pragma once
// The one mover of every live bullet of the game scene (one update for all bullets instead of one
// per bullet). Guns hand it a bullet borrowed from their own pool; each frame it walks the live
// bullets from the last fired to the first, retiring those that hit something or left the view
// (Bounds) back to the pool they came from, and moving the rest.
//
// Exactly one sits in the game scene; Instance() names it from its Awake until it is destroyed.
// Each live bullet remembers its pool by a weak handle, so a bullet whose gun (and pool) is gone is
// simply dropped instead of being returned to freed memory.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

namespace Brenvik::ObjectPool {
template <class T>
class ObjectPool;
}

namespace game {

class Bullet;

class BulletController : public engine::Component {
public:
  using BulletPool = Brenvik::ObjectPool::ObjectPool<Bullet>;

  static void Describe(engine::TypeBuilder<BulletController>& t);
  static BulletController* Instance() { return instance_.Get(); }

  // Called by Gun only. Does nothing without a pool (the gun has not started yet). Borrows a
  // bullet, activates it at the gun's placement and lists it last.
  void SpawnBulletFromPool(const std::shared_ptr<BulletPool>& pool, const engine::Transform& gunTransform);

  // Bullets in flight (and hit ones not yet retired), in the order fired.
  size_t ActiveBulletCount() const { return activeBullets.size(); }
  Bullet* ActiveBullet(size_t i) const { return activeBullets[i].bullet.Get(); }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

private:
  struct LiveBullet {
    engine::Ref<Bullet> bullet;
    std::weak_ptr<BulletPool> pool;  // the pool it returns to
    bool retired = false;            // returned this update; dropped from the list after the walk
  };
  void Retire(LiveBullet& live);

  static inline engine::Ref<BulletController> instance_;
  std::vector<LiveBullet> activeBullets;
};

}  // namespace game
