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
  // Backwards, so that retiring (removal from the list) during the walk is safe.
  for (size_t i = activeBullets.size(); i-- > 0;) {
    Bullet* bullet = activeBullets[i].bullet.Get();
    if (!bullet || bullet->Collided() || (bounds && bounds->IsOutside(bullet->transform()))) {
      Retire(i);
      continue;
    }
    bullet->Move(dt);
  }
}

void BulletController::Retire(size_t index) {
  LiveBullet& live = activeBullets[index];
  if (Bullet* bullet = live.bullet.Get()) {
    bullet->Deactivate();
    if (auto pool = live.pool.lock()) pool->ReturnObject(bullet);
  }
  activeBullets.erase(activeBullets.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace game
