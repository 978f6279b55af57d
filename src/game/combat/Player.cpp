/*
 * Sets the ship's hit points at start and lets a counted hit open a span in which further hits are
 * ignored. TakeDamage closes the canBeHit gate and turns the collider off, then ImmunityAsync
 * waits and reverses both. DamagePlayer passes through the same gate.
 */
#include "game/combat/Player.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/tasks/FrameAsync.h"
#include "game/upgrades/IUpgradeRetriever.h"

namespace game {

void Player::Describe(engine::TypeBuilder<Player>& t) {
  t.Field("engine", &Player::engine).Field("polygonCollider", &Player::polygonCollider);
}

void Player::Inject(engine::Injector& in) {
  PlayerSpaceObject::Inject(in);
  in.Get(upgradeController);
  in.Get(settings);
}

void Player::Start() {
  if (!settings || !upgradeController) {
    engine::Log::Error("The ship {} was not injected with its settings and upgrades; it keeps hp {}", gameObject().Path(), hp);
    return;
  }
  hp = settings->DefaultHealth() + upgradeController->GetItemValue(UpgradableItemType::LifePool);
}

void Player::TakeDamage() {
  if (!canBeHit) return;
  PlayerSpaceObject::TakeDamage();
  canBeHit = false;
  if (auto* collider = polygonCollider.Get()) collider->SetEnabled(false);
  // The base call above may have destroyed the ship, so the routine starts only if it is still
  // active.
  if (IsActiveAndEnabled()) StartRoutine(ImmunityAsync());
}

engine::Task Player::ImmunityAsync() {
  co_await engine::FrameAsync::DelayAsync(settings ? settings->AfterHitImmunity() : 0.0f);
  if (auto* collider = polygonCollider.Get()) collider->SetEnabled(true);
  canBeHit = true;
}

void Player::DamagePlayer() { TakeDamage(); }

void Player::AddHealth() {
  // Without settings the cap equals the current hp, so nothing is healed. An hp already above the
  // cap is left as it is.
  const int maxHealth = settings ? settings->MaxHealth() : hp;
  if (hp < maxHealth) hp += 1;
}

}  // namespace game
