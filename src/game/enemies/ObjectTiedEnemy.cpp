/*
 * Extends enemy destruction with an optional linked object; an empty link is skipped.
 */
#include "game/enemies/ObjectTiedEnemy.h"

namespace game {

void ObjectTiedEnemy::Destroy() {
  EnemySpaceObject::Destroy();
  if (engine::GameObject* o = objectToDeactivate.Get()) o->SetActive(false);
}

}  // namespace game
