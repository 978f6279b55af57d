/*
 * Decides for each hit whether the core or one of its parts takes it.
 */
#include "game/enemies/LastDestructableEnemy.h"

#include "engine/physics/Collider2D.h"

namespace game {

void LastDestructableEnemy::Describe(engine::TypeBuilder<LastDestructableEnemy>& t) {
  t.Field("enemyParts", &LastDestructableEnemy::enemyParts)
      .Field("lastDestructableCollider", &LastDestructableEnemy::lastDestructableCollider);
}

// Null means no part is left to absorb a hit, which also covers an empty list.
ObjectTiedEnemy* LastDestructableEnemy::FirstLivingPart() const {
  for (const engine::Ref<ObjectTiedEnemy>& ref : enemyParts)
    if (ObjectTiedEnemy* part = ref.Get(); part && !part->IsDestroyed()) return part;
  return nullptr;
}

void LastDestructableEnemy::TakeDamage() {
  // With hp 3 and two parts that each fall to one hit, hits one and two bring the core to 1, three
  // and four go to the parts, and the fifth destroys the core.
  ObjectTiedEnemy* part = hp > 1 ? nullptr : FirstLivingPart();
  if (!part) {
    EnemySpaceObject::TakeDamage();
    return;
  }
  part->TakeDamage();
}

}  // namespace game
