#pragma once
// The skull mark of an objective enemy: a level earns its third star when every
// objective enemy is destroyed. The mark is an object of its own that follows
// its enemy (placed at the enemy's position plus `offset` after all other
// per-frame work) and stays findable, inactive, once its enemy is gone, so the
// star test can read WasDestroyed().
//
// While active it listens to its enemy's OnThisDestroyed; on it, WasDestroyed
// becomes true and the mark's object is switched off. A mark without an enemy
// counts as destroyed as soon as it becomes active, and so does one whose enemy
// was already destroyed before the mark became active; a mark that never became
// active keeps its editor-set value.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class EnemySpaceObject;

class ObjectiveTarget : public engine::Component {
public:
  static void Describe(engine::TypeBuilder<ObjectiveTarget> &t);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  bool WasDestroyed() const { return wasDestroyed; }

  // Editor-set.
  engine::Ref<EnemySpaceObject> enemySpaceObject;
  bool wasDestroyed = false;
  engine::Vec3 offset;  // world units from the enemy's position

private:
  void EnemyDestroyed();
  void FollowEnemy();

  engine::Subscription enemyDestroyed_;
};

}  // namespace game
