/*
 * Keeps a mark on its enemy and turns the enemy's destruction into a flag that outlasts it.
 * OnEnable picks one of three paths: no enemy, enemy already destroyed, or enemy alive, and only
 * the last one subscribes and follows.
 */
#include "game/economy/ObjectiveTarget.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/EnemySpaceObject.h"

namespace game {

void ObjectiveTarget::Describe(engine::TypeBuilder<ObjectiveTarget> &t) {
  t.Field("enemySpaceObject", &ObjectiveTarget::enemySpaceObject)
      .Field("wasDestroyed", &ObjectiveTarget::wasDestroyed)
      .Field("offset", &ObjectiveTarget::offset);
}

void ObjectiveTarget::OnEnable() {
  EnemySpaceObject *enemy = enemySpaceObject.Get();
  if (enemy == nullptr) {
    wasDestroyed = true;
    return;
  }
  if (enemy->IsDestroyed()) {
    // Its destruction was raised while this mark was not listening.
    EnemyDestroyed();
    return;
  }
  enemyDestroyed_ = enemy->OnThisDestroyed.Subscribe([this] { EnemyDestroyed(); });
  // Places the mark at once, so it does not wait for the first LateUpdate at its old position.
  FollowEnemy();
}

// A destruction while disabled goes unheard; the IsDestroyed() check in OnEnable catches up on it.
void ObjectiveTarget::OnDisable() { enemyDestroyed_.Reset(); }

void ObjectiveTarget::LateUpdate() { FollowEnemy(); }

void ObjectiveTarget::FollowEnemy() {
  if (EnemySpaceObject *enemy = enemySpaceObject.Get()) transform().SetPosition(enemy->transform().Position() + offset);
}

void ObjectiveTarget::EnemyDestroyed() {
  wasDestroyed = true;
  gameObject().SetActive(false);
}

}  // namespace game
