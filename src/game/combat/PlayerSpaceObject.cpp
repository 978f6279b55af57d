/*
 * Routes four shared hit events to this object and turns a matching one into damage. OnEnable
 * subscribes and OnDisable drops the links, so a disabled object takes no hits from them. Each
 * handler ends in TryToGetHit, which filters by scene object before calling the virtual GetHit.
 */
#include "game/combat/PlayerSpaceObject.h"

#include "engine/core/GameObject.h"
#include "engine/di/Injector.h"
#include "game/combat/Bullet.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/combat/Laser.h"
#include "game/enemies/EnemyBinding.h"
#include "game/passengers/CargoController.h"

namespace game {

void PlayerSpaceObject::Inject(engine::Injector& in) {
  SpaceObject::Inject(in);
  in.TryGet(cargoController);
}

void PlayerSpaceObject::OnEnable() {
  bulletHit_ =
      Bullet::OnBulletCollided.Subscribe([this](Bullet*, engine::GameObject* hit) { TryToGetHit(hit); });
  enemyHit_ =
      EnemySpaceObject::OnEnemyCollided.Subscribe([this](EnemySpaceObject* enemy, engine::GameObject* hit) {
        // A report with a null enemy is dropped as well.
        if (enemy && !enemy->IsDestroyed()) TryToGetHit(hit);
      });
  laserHit_ = Laser::OnLaserHit.Subscribe([this](Laser*, engine::GameObject* hit) { TryToGetHit(hit); });
  bindingHit_ = EnemyBinding::OnBindingHit.Subscribe(
      [this](EnemyBinding*, engine::GameObject* hit) { TryToGetHit(hit); });
}

void PlayerSpaceObject::OnDisable() {
  bulletHit_.Reset();
  enemyHit_.Reset();
  laserHit_.Reset();
  bindingHit_.Reset();
}

void PlayerSpaceObject::TryToGetHit(engine::GameObject* hit) {
  // The events are not tied to one target, so every subscribed object receives each report and
  // must pick out its own.
  if (hit && hit == GetGameObject()) GetHit();
}

void PlayerSpaceObject::GetHit() {
  StartHitFlash();
  TakeDamage();
}

void PlayerSpaceObject::Destroy() {
  if (cargoController) cargoController->DestroyAllCargos();
  SpaceObject::Destroy();
}

}  // namespace game
