#pragma once
// A compound enemy: a core whose last hit point is held by its parts. On each hit to the core: while
// its own health is above 1, or once every part is destroyed, the ordinary rule applies (one point,
// destroyed at 0); otherwise the first part in `enemyParts` order that is not destroyed takes the
// hit instead, by its own damage rule (a tied part also switches its tied object off when it goes).
// So the core stops at 1 until every part is gone, and the next hit destroys it. Parts can also be
// shot directly. A part whose object is gone counts as destroyed.
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Ref.h"
#include "game/combat/EnemySpaceObject.h"
#include "game/enemies/ObjectTiedEnemy.h"

namespace engine {
class Collider2D;
}

namespace game {

class LastDestructableEnemy : public EnemySpaceObject {
public:
  std::vector<engine::Ref<ObjectTiedEnemy>> enemyParts;      // the order in which they absorb hits
  engine::Ref<engine::Collider2D> lastDestructableCollider;  // kept for the editor; nothing reads it

  static void Describe(engine::TypeBuilder<LastDestructableEnemy>& t);

  void TakeDamage() override;

private:
  ObjectTiedEnemy* FirstLivingPart() const;
};

}  // namespace game
