/*
 * Fires bullets from a timer advanced in Update. Start first lets the template's changer act and
 * then builds the pool, because the pool copies the template as it is at that point. Each due shot
 * passes the pool and the gun's transform to the scene's BulletController, which does the
 * spawning.
 */
#include "game/combat/Gun.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/combat/Bullet.h"
#include "game/combat/BulletChanger.h"
#include "game/combat/BulletController.h"
#include "game/utils/ObjectPool.h"

namespace game {

void Gun::Describe(engine::TypeBuilder<Gun>& t) {
  t.Field("bullet", &Gun::bullet)
      .Field("fireRate", &Gun::fireRate, 0.1f, 50.0f)
      .Field("isSpawningBullets", &Gun::isSpawningBullets)
      .Field("initialObjectPool", &Gun::initialObjectPool, 5, 30);
}

void Gun::Inject(engine::Injector& in) {
  if (Bullet* tmpl = bullet.Get())
    if (auto* changer = tmpl->gameObject().GetComponent<BulletChanger>()) changer->Inject(in);
}

void Gun::Start() {
  Bullet* tmpl = bullet.Get();
  if (!tmpl) {
    engine::Log::Error("The gun {} has no bullet template; it fires nothing. Set its bullet field.", gameObject().Path());
    return;
  }
  if (auto* changer = tmpl->gameObject().GetComponent<BulletChanger>()) changer->Initialize();
  bulletsPool = std::make_shared<BulletPool>(tmpl, nullptr, initialObjectPool);
}

void Gun::Update() {
  currentDelay += GetRuntime()->GetTime().DeltaTime();
  // At fireRate 4 the period is 0.25 s: with 0.1 s frames the delay grows 0.1, 0.2, 0.3, so the
  // shot is due on the third frame.
  if (currentDelay <= 1.0f / fireRate) return;
  // Reset before the checks below, so a missing controller is also retried only once per period.
  currentDelay = 0;
  if (!isSpawningBullets) return;
  BulletController* controller = BulletController::Instance();
  if (!controller) {
    // The flag keeps this error to one per gun instead of one per due shot.
    if (!warnedNoController_) {
      engine::Log::Error("The gun {} fired with no BulletController in the scene; add one to the game scene",
                         gameObject().Path());
      warnedNoController_ = true;
    }
    return;
  }
  controller->SpawnBulletFromPool(bulletsPool, transform());
  OnBulletFired.Raise();
}

}  // namespace game
