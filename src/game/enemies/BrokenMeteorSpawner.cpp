/*
 * Awake builds the pool, and the subscription held between enable and disable feeds each destroyed
 * meteor to a borrowed set of pieces.
 */
#include "game/enemies/BrokenMeteorSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/enemies/Meteor.h"

namespace game {

void BrokenMeteorSpawner::Awake() {
  BrokenMeteor* tmpl = brokenMeteorPrefab.Get();
  if (!tmpl) {
    engine::Log::Error(
        "The broken-meteor spawner {} has no brokenMeteorPrefab; destroyed meteors leave no pieces",
        gameObject().Path());
    return;
  }
  pool_ = std::make_unique<ObjectPool<BrokenMeteor>>(tmpl, &transform(), kPreparedBrokenMeteors);
}

void BrokenMeteorSpawner::OnEnable() {
  meteorDestroyed_ = Meteor::OnMeteorDestroyed.Subscribe([this](Meteor* meteor) {
    if (meteor) OnMeteorDestroyed(*meteor);
  });
}

void BrokenMeteorSpawner::OnDisable() { meteorDestroyed_.Reset(); }

void BrokenMeteorSpawner::OnMeteorDestroyed(Meteor& meteor) {
  // The subscription is made even when Awake found no template, so notifications can arrive
  // without a pool.
  if (!pool_) return;
  if (BrokenMeteor* pieces = pool_->BorrowObject()) pieces->Init(meteor);
}

}  // namespace game
