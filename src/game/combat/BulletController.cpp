#include "game/combat/BulletController.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/combat/Bounds.h"
#include "game/combat/Bullet.h"
#include "game/utils/ObjectPool.h"

namespace game {

void BulletController::Describe(engine::TypeBuilder<BulletController>&) {}

void BulletController::Awake() {
  instance_ = this;
  activeBullets.reserve(64);
}

void BulletController::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

void BulletController::SpawnBulletFromPool(const std::shared_ptr<BulletPool>& pool, const engine::Transform& gunTransform) {
  if (!pool) return;
  Bullet* bullet = pool->BorrowObject();
  if (!bullet) return;  // the pool said why
  bullet->Activate(gunTransform);
  activeBullets.push_back(LiveBullet{bullet, pool});
}

void BulletController::Update() {
  const float dt = GetRuntime()->GetTime().DeltaTime();
  const Bounds* bounds = Bounds::Instance();
  // Retired entries are only marked during the walk and squeezed out after it, in one pass that
  // keeps the firing order: erasing each from the middle of the list would cost a frame time
  // growing with the square of the bullets in flight.
  bool retired = false;
  for (size_t i = activeBullets.size(); i-- > 0;) {
    Bullet* bullet = activeBullets[i].bullet.Get();
    if (!bullet || bullet->Collided() || (bounds && bounds->IsOutside(bullet->transform()))) {
      Retire(activeBullets[i]);
      retired = true;
      continue;
    }
    bullet->Move(dt);
  }
  if (retired) std::erase_if(activeBullets, [](const LiveBullet& live) { return live.retired; });
}

void BulletController::Retire(LiveBullet& live) {
  live.retired = true;
  // Copied out first: deactivation runs game code, which may fire and so grow the list.
  Bullet* bullet = live.bullet.Get();
  std::shared_ptr<BulletPool> pool = live.pool.lock();
  if (!bullet) return;
  bullet->Deactivate();
  if (pool) pool->ReturnObject(bullet);
}

}  // namespace game
